#pragma once

namespace ws::frontend {

/// The pointer moved a scroll bar's handle: the bar's id and the value the handle now shows
/// (same convention as UiItem::value). The overlay does not change the UiList itself; the game
/// applies the value and sends it back in the next frame's list.
struct UiScrollDrag {
    int scrollBarId = 0;
    float value = 0.0f;
};

}  // namespace ws::frontend
