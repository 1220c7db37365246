// The splash scene, first of the build:
//   "AdInitialization"  the splash logic (AdInitialization), moves on to "Mainmenu"
//   "splash"            the full-screen title picture
#include "engine/core/Scene.h"
#include "flow/AdInitialization.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"

namespace ws {

void buildSplashScene(Scene& scene) {
    using namespace uikit;
    scene.create("AdInitialization").add<AdInitialization>();
    panelWithLabel(scene, "splash", nullptr, {0.0f, 0.0f, 1280.0f, 720.0f}, "Windsock", kPanel);
}

}  // namespace ws
