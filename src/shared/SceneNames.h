#pragma once

#include <string_view>

namespace ws::scenes {

// The scenes the game loads by name. The splash scene is the first of the build; nothing else
// loads it, so its name is ours to choose.
inline constexpr std::string_view kSplash = "Splash";
inline constexpr std::string_view kMainmenu = "Mainmenu";
inline constexpr std::string_view kLevelsMenu = "LevelsMenu";
inline constexpr std::string_view kLevel = "level1";
inline constexpr std::string_view kGamePlay = "GamePlay";

}  // namespace ws::scenes
