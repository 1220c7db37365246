/*
 * Logs one line when a collider tagged as the player starts touching this object, and ignores
 * other colliders.
 */
#include "zones/collision.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "shared/Tags.h"

namespace ws {

void collision::onCollisionEnter(Collider& other) {
    if (other.object().tag() == tags::kPlayer) {
        engine().log().write("collision working");
    }
}

}  // namespace ws
