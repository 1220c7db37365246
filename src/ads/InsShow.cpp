#include "ads/InsShow.h"

#include <string>

#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace ws {

void InsShow::onEnable() {
    logPlacement();
    if (ShowOnEnable) {
        if (IsDelay) {
            startRoutine(DalayIns());
        } else {
            ShowInsert();
        }
    }
    // Independent of ShowOnEnable, and ahead of any delayed interstitial.
    if (RefreshBanner) {
        ShowBanner();
    }
}

void InsShow::onDisable() {
    logPlacement();
    if (ShowOnDisable) {
        ShowInsert();
    }
}

void InsShow::logPlacement() {
    engine().log().write(engine().sceneName() + "    " + object().name());
}

void InsShow::ShowInsert() {
    engine().ads().showInterstitial();
}

void InsShow::ShowBanner() {
    engine().ads().showBanner();
}

Routine InsShow::DalayIns() {
    // DelayTime is read here, in the first pass, so the wait is the one in force at the opening.
    co_await WaitForSecondsRealtime{DelayTime};
    ShowInsert();
}

void InsShow::reflect(Reflect<InsShow>& r) {
    r.field("ShowOnEnable", &InsShow::ShowOnEnable);
    r.field("RefreshBanner", &InsShow::RefreshBanner);
    r.field("IsDelay", &InsShow::IsDelay);
    r.field("DelayTime", &InsShow::DelayTime);
    r.field("ShowOnDisable", &InsShow::ShowOnDisable);
}

}  // namespace ws
