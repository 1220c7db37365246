#pragma once

#include <vector>

#include "frontend/ui/UiItem.h"

namespace ws::frontend {

/// The UI of one frame, as plain values for UiOverlay to draw. Like DrawList it is meant to be
/// kept and patched in place, so the items' strings and the vector keep their memory.
struct UiList {
    std::vector<UiItem> items;

    void clear() { items.clear(); }
};

}  // namespace ws::frontend
