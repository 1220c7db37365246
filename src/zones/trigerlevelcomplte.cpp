/*
 * Adds up frame time while the landing zone is occupied, then completes the level and freezes game
 * time when the stay is long enough and the player is the collider being reported.
 */
#include "zones/trigerlevelcomplte.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "flow/Gamemanagermain.h"
#include "shared/Tags.h"

namespace ws {

void trigerlevelcomplte::onTriggerStay(Collider& other) {
    timerlvlcomp += engine().clock().frameTime();
    // Exactly 35 seconds still returns, since the total must exceed the limit.
    if (timerlvlcomp <= kStaySeconds || other.object().tag() != tags::kPlayer) {
        return;
    }
    Gamemanagermain& gm = *Gamemanagermain::Instance();
    // The panel doubles as the once-per-level latch.
    if (gm.levelcompletepanel->activeSelf() || !gm.decidesOutcomes()) {
        return;
    }
    gm.onlevelcomplete();
    gm.levelcompletepanel->setActive(true);
    engine().clock().setTimeScale(0.0f);
}

void trigerlevelcomplte::reflect(Reflect<trigerlevelcomplte>& r) {
    r.field("timerlvlcomp", &trigerlevelcomplte::timerlvlcomp);
}

}  // namespace ws
