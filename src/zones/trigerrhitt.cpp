/*
 * Shows the waypoint prompt when a collider enters and hides it when the player leaves, so a
 * prompt raised by something else stays up until the player has passed through.
 */
#include "zones/trigerrhitt.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "flow/Gamemanagermain.h"
#include "shared/Tags.h"

namespace ws {

void trigerrhitt::onTriggerEnter(Collider&) {
    Gamemanagermain::Instance()->hitwaypointstxt->setActive(true);
}

void trigerrhitt::onTriggerExit(Collider& other) {
    if (other.object().tag() != tags::kPlayer) {
        return;
    }
    Gamemanagermain::Instance()->hitwaypointstxt->setActive(false);
    engine().log().write("hit hit");
}

}  // namespace ws
