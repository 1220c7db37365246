#pragma once

#include <cstdint>

namespace ws::frontend {

/// A key by its place on the keyboard, as a USB keyboard reports it (its HID usage id), so the
/// same number means the same key whichever layout is set and whichever front end read it: the
/// desktop's SDL scancodes are these numbers, and the page maps a KeyboardEvent.code onto them.
/// Only the keys the game's defaults and the settings page name are spelled out here.
enum class KeyCode : std::uint16_t {
    Unknown = 0,
    A = 4,
    C = 6,
    D = 7,
    E = 8,
    M = 16,
    P = 19,
    Q = 20,
    S = 22,
    W = 26,
    Z = 29,
    Digit1 = 30,
    Digit0 = 39,
    Return = 40,
    Escape = 41,
    Backspace = 42,
    Tab = 43,
    Space = 44,
    Minus = 45,
    Equals = 46,
    F1 = 58,
    F2 = 59,
    F12 = 69,
    Right = 79,
    Left = 80,
    Down = 81,
    Up = 82,
    LeftCtrl = 224,
    LeftShift = 225,
    LeftAlt = 226,
    RightCtrl = 228,
    RightShift = 229,
    RightAlt = 230,
};

}  // namespace ws::frontend
