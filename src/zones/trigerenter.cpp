/*
 * Sets a red and green pair of objects to red only at start, then logs the player's entries and
 * exits, neither of which changes the pair.
 */
#include "zones/trigerenter.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "shared/Tags.h"

namespace ws {

void trigerenter::start() {
    // Both pointers are used unchecked, so the scene must fill them before start runs.
    Redobject->setActive(true);
    greenobject->setActive(false);
}

void trigerenter::onTriggerEnter(Collider& other) {
    if (other.object().tag() == tags::kPlayer) {
        engine().log().write("Player enter in trigger");
    }
}

void trigerenter::onTriggerExit(Collider& other) {
    if (other.object().tag() == tags::kPlayer) {
        engine().log().write("Player exit");
    }
}

void trigerenter::reflect(Reflect<trigerenter>& r) {
    r.field("Redobject", &trigerenter::Redobject).field("greenobject", &trigerenter::greenobject);
}

}  // namespace ws
