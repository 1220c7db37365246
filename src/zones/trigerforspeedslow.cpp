/*
 * Turns the slow-down prompt on while the player is in the zone and off again on the way out. The
 * prompt and the engine effect belong to the shared Gamemanagermain, so its instance must exist
 * before start runs. Entry also plays a clip.
 */
#include "zones/trigerforspeedslow.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "flow/Gamemanagermain.h"
#include "shared/Tags.h"

namespace ws {

void trigerforspeedslow::start() {
    // Hides the prompt whatever state the scene was saved in.
    Gamemanagermain::Instance()->speedslowimgtxt->setActive(false);
}

void trigerforspeedslow::onTriggerEnter(Collider& other) {
    if (other.object().tag() != tags::kPlayer) {
        return;
    }
    Gamemanagermain& gm = *Gamemanagermain::Instance();
    // The clip goes in before play, so the source plays this zone's sound.
    planesource->clip = planeairportnear;
    planesource->play();
    gm.speedslowimgtxt->setActive(true);
    gm.particlesengine->setActive(true);
    engine().log().write("speed slow kero");
}

void trigerforspeedslow::onTriggerExit(Collider& other) {
    if (other.object().tag() != tags::kPlayer) {
        return;
    }
    // The engine effect stays on into the landing.
    Gamemanagermain::Instance()->speedslowimgtxt->setActive(false);
}

void trigerforspeedslow::reflect(Reflect<trigerforspeedslow>& r) {
    r.field("timerspeed", &trigerforspeedslow::timerspeed);
    r.field("planeairportnear", &trigerforspeedslow::planeairportnear);
    r.field("planesource", &trigerforspeedslow::planesource);
}

}  // namespace ws
