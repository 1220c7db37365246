#include "ads/RizeScript.h"

#include <string>

#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "shared/PrefKeys.h"

namespace ws {

void RizeScript::start() {
    const int today = engine().device().dayOfMonth();
    const int rewarded = engine().prefs().getInt(prefkeys::kGameCentreDay, 0);
    engine().log().write("=======recourdday:" + std::to_string(rewarded));
    // No day of the month is 0, so a device that never got the reward always sees the offer.
    btn1->setActive(today != rewarded);
}

void RizeScript::clickbtn() {
    gamecenterLayer->setActive(true);
}

void RizeScript::open() {
    // The store may report the entry after the player has left this scene: the reward is still
    // theirs, so the log line, the toast and the saved day always happen, and only the buttons
    // wait for a live component. The engine owns the ad service, so it outlives the callback.
    Engine* e = &engine();
    e->ads().enterGameCentre([e, self = Ref<RizeScript>(this)] {
        e->log().write(" == enter==");
        if (RizeScript* live = self.get()) {
            live->btn1->setActive(false);
            live->btn2->setActive(false);
        }
        e->ads().toast(kRewardToast);
        e->prefs().setInt(prefkeys::kGameCentreDay, e->device().dayOfMonth());
    });
}

void RizeScript::reflect(Reflect<RizeScript>& r) {
    r.field("gamecenterLayer", &RizeScript::gamecenterLayer);
    r.field("btn1", &RizeScript::btn1);
    r.field("btn2", &RizeScript::btn2);
    r.handler("clickbtn", &RizeScript::clickbtn);
    r.handler("open", &RizeScript::open);
}

}  // namespace ws
