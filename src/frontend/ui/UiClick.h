#pragma once

#include <glm/vec2.hpp>

namespace ws::frontend {

/// A completed tap or click: the pointer went down and came up again. The point is where it came
/// up, in reference pixels, so the game can route it through its own canvases; buttonId names the
/// interactive button that was pressed and released under the pointer, or -1 if there was none.
struct UiClick {
    glm::vec2 point{0.0f};
    int buttonId = -1;
    /// The interactive item the pointer went down on (-1 for none) and whether it was a scroll
    /// bar: the release that ends a drag, or a press that slid off its button, is no tap.
    int pressedId = -1;
    bool pressedScrollBar = false;
};

}  // namespace ws::frontend
