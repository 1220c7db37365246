#pragma once

#include <string_view>

namespace ws::prefkeys {

// The game's saved state.
// How many levels beyond level 1 are open (int, 0 when absent).
inline constexpr std::string_view kUnlocked = "Unlocked";
// "muted" or "enabled" (string; anything else counts as never set).
inline constexpr std::string_view kSound = "Sound";
// Day of the month of the last game-centre reward (int, 0 = never).
inline constexpr std::string_view kGameCentreDay = "rize_gamecenter_day";

}  // namespace ws::prefkeys
