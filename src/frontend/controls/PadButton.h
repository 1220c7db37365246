#pragma once

namespace ws::frontend {

/// A controller button by its place on a pad laid out like an Xbox one; the numbers are SDL's
/// game controller buttons, so the desktop passes them straight through.
enum class PadButton : int {
    Invalid = -1,
    A = 0,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};

}  // namespace ws::frontend
