/*
 * Pairs each scene name with the function that builds that scene; the builders are handed over as
 * functions, so registering them builds nothing yet.
 */
#include "scenes/GameScenes.h"

#include <string>

#include "engine/core/SceneCatalogue.h"
#include "scenes/SceneBuilders.h"
#include "shared/SceneNames.h"

namespace ws {

void addGameScenes(SceneCatalogue& catalogue) {
    catalogue.add(std::string(scenes::kSplash), buildSplashScene);
    catalogue.add(std::string(scenes::kMainmenu), buildMainmenuScene);
    catalogue.add(std::string(scenes::kLevelsMenu), buildLevelsMenuScene);
    catalogue.add(std::string(scenes::kLevel), buildLevelScene);
    catalogue.add(std::string(scenes::kGamePlay), buildGamePlayScene);
}

}  // namespace ws
