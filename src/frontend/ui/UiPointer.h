#pragma once

#include <glm/vec2.hpp>

namespace ws::frontend {

/// The primary pointer (mouse or the finger that works the UI) for one frame, in window pixels:
/// where it is, whether its button is held, and whether it went down, came up or moved since the
/// previous frame.
struct UiPointer {
    glm::vec2 position{-1.0e6f};
    bool down = false;
    bool pressed = false;
    bool released = false;
    bool moved = false;
};

}  // namespace ws::frontend
