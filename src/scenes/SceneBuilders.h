#pragma once

namespace ws {

class Scene;

// One builder per scene of the game; GameScenes registers them under the scenes' names.
void buildSplashScene(Scene& scene);
void buildMainmenuScene(Scene& scene);
void buildLevelsMenuScene(Scene& scene);
void buildLevelScene(Scene& scene);
void buildGamePlayScene(Scene& scene);

}  // namespace ws
