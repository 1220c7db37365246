/*
 * Shows the two take-off hints from the start and hides them when the player enters the zone.
 */
#include "zones/trigerpopups.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "flow/Gamemanagermain.h"
#include "shared/Tags.h"

namespace ws {

void trigerpopups::start() {
    Gamemanagermain& gm = *Gamemanagermain::Instance();
    gm.tiltbackimgtxt->setActive(true);
    gm.trottlehandupsimg->setActive(true);
    gm.particlesengine->setActive(false);
}

void trigerpopups::onTriggerEnter(Collider& other) {
    if (other.object().tag() != tags::kPlayer) {
        return;
    }
    Gamemanagermain& gm = *Gamemanagermain::Instance();
    gm.tiltbackimgtxt->setActive(false);
    gm.trottlehandupsimg->setActive(false);
    // Needed again although start did it, since trigerstart turns this effect on when the player
    // leaves the start zone.
    gm.particlesengine->setActive(false);
    engine().log().write("triger popup is enter");
}

}  // namespace ws
