#pragma once

#include <vector>

#include "frontend/ui/UiClick.h"
#include "frontend/ui/UiScrollDrag.h"

namespace ws::frontend {

/// What the pointer did to the UI during one frame, returned by UiOverlay::draw for the game to
/// route. The overlay reuses one instance, so the vectors are valid until the next draw.
struct UiInput {
    std::vector<UiClick> clicks;
    std::vector<UiScrollDrag> drags;
    /// True while the pointer is over an interactive item or dragging one.
    bool pointerCaptured = false;
};

}  // namespace ws::frontend
