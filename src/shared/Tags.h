#pragma once

#include <string_view>

namespace ws::tags {

// The player's aircraft.
inline constexpr std::string_view kPlayer = "Playertest";
// Obstacles that fail the level on contact.
inline constexpr std::string_view kEnemy = "enemy";

}  // namespace ws::tags
