#include "zones/trigerlowalitude.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "flow/Gamemanagermain.h"
#include "shared/Tags.h"

namespace ws {

void trigerlowalitude::onTriggerStay(Collider&) {
    Gamemanagermain& gm = *Gamemanagermain::Instance();
    timeralitude += engine().clock().frameTime();
    // Re-raised on every step, so the warning comes back at once on a new visit.
    if (timeralitude > kWarnAfter) {
        engine().log().write("Low Altitude stay");
        gm.lowalitude->setActive(true);
    }
    // Lost to the ground rather than to a crash: the sound is left playing.
    if (timeralitude > kFailAfter && gm.decidesOutcomes()) {
        engine().log().write("level fail alitude");
        gm.levelfailpanel->setActive(true);
        gm.lowalitude->setActive(false);
        engine().clock().setTimeScale(0.0f);
    }
}

void trigerlowalitude::onTriggerExit(Collider& other) {
    if (other.object().tag() != tags::kPlayer) {
        return;
    }
    engine().log().write("Low Altitude exxxiitt");
    Gamemanagermain::Instance()->lowalitude->setActive(false);
}

void trigerlowalitude::reflect(Reflect<trigerlowalitude>& r) {
    r.field("timeralitude", &trigerlowalitude::timeralitude);
}

}  // namespace ws
