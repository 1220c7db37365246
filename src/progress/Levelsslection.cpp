#include "progress/Levelsslection.h"

#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "progress/UnlockCount.h"
#include "shared/SceneNames.h"

namespace ws {

Ref<Levelsslection> Levelsslection::instance;
int Levelsslection::LevelSelected = 0;

void Levelsslection::awake() {
    instance = Ref<Levelsslection>(this);
}

void Levelsslection::start() {
    UnlockLevelEvent();
}

void Levelsslection::ButtonClick(std::string btnname) {
    // Exact text only: the buttons carry their numbers as written, so "07" or " 7" is no level.
    for (int n = levels::kFirst; n <= levels::kLast; ++n) {
        if (btnname == std::to_string(n)) {
            LevelSelected = n;
            break;
        }
    }
    engine().loadScene(scenes::kLevel, LoadMode::Background);
}

void Levelsslection::UnlockLevel_ByAd() {
    // The engine owns the ad service, so it outlives every callback the service holds; this
    // component may not, when the player leaves the screen while the video runs. The refresh
    // goes to the level-select screen showing when the reward lands, if one is, which may be a
    // later visit than the one that asked.
    Engine* e = &engine();
    engine().ads().showRewardedVideo(
        [e] {
            UnlockCount::raise(e->prefs());
            Levelsslection* live = Instance();
            if (live && &live->engine() == e) {
                live->UnlockLevelEvent();
            }
        },
        {});
}

void Levelsslection::bckbtnlvl() {
    engine().clock().setTimeScale(1.0f);
    engine().loadScene(scenes::kMainmenu, LoadMode::Background);
}

void Levelsslection::UnlockLevelEvent() {
    // Only ever hides: the scene starts with every overlay up, and nothing locks a level again.
    const int count = UnlockCount::read(engine().prefs());
    if (count > kLockCount - 1) {
        UnlockBtn->setActive(false);
    }
    for (std::size_t i = 0; i < LockedeBtn.size() && i < kLockCount; ++i) {
        if (count > static_cast<int>(i)) {
            LockedeBtn[i]->setActive(false);
        }
    }
}

void Levelsslection::reflect(Reflect<Levelsslection>& r) {
    r.field("loadinglevelsscren", &Levelsslection::loadinglevelsscren);
    r.field("UnlockBtn", &Levelsslection::UnlockBtn);
    r.field("LockedeBtn", &Levelsslection::LockedeBtn);
    r.handler("ButtonClick", &Levelsslection::ButtonClick);
    r.handler("UnlockLevel_ByAd", &Levelsslection::UnlockLevel_ByAd);
    r.handler("bckbtnlvl", &Levelsslection::bckbtnlvl);
    r.handler("UnlockLevelEvent", &Levelsslection::UnlockLevelEvent);
}

}  // namespace ws
