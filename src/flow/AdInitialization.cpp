#include "flow/AdInitialization.h"

#include "engine/core/Engine.h"
#include "shared/SceneNames.h"

namespace ws {

void AdInitialization::awake() {
    // Nothing ever turns this back on: a pilot reading a briefing must not see the screen dim.
    engine().device().keepScreenAwake(true);
    engine().clock().setTimeScale(1.0f);
}

void AdInitialization::start() {
    invoke("ShowNextLevel", kSplashSeconds);
}

void AdInitialization::ShowNextLevel() {
    engine().loadScene(scenes::kMainmenu, LoadMode::Background);
}

void AdInitialization::reflect(Reflect<AdInitialization>& r) {
    r.handler("ShowNextLevel", &AdInitialization::ShowNextLevel);
}

}  // namespace ws
