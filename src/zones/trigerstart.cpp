#include "zones/trigerstart.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "flow/Gamemanagermain.h"
#include "shared/Tags.h"

namespace ws {

void trigerstart::onTriggerExit(Collider& other) {
    if (other.object().tag() != tags::kPlayer) {
        return;
    }
    Gamemanagermain& gm = *Gamemanagermain::Instance();
    gm.trotlespeedupimg->setActive(false);
    gm.particlesengine->setActive(true);
    // A player who is already rolling needs the flight panel, not the first hint.
    gm.StopStep1();
    gm.panel1->setActive(false);
    gm.panel2->setActive(true);
    planesource->clip = planeairportnear;
    planesource->play();
}

void trigerstart::reflect(Reflect<trigerstart>& r) {
    r.field("planeairportnear", &trigerstart::planeairportnear);
    r.field("planesource", &trigerstart::planesource);
}

}  // namespace ws
