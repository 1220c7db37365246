#pragma once

namespace ws::levels {

// Levels are numbered 1..20; 0 means none was chosen in this run.
inline constexpr int kFirst = 1;
inline constexpr int kLast = 20;
inline constexpr int kCount = 20;

constexpr bool isLevel(int n) {
    return n >= kFirst && n <= kLast;
}

}  // namespace ws::levels
