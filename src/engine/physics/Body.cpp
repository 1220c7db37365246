/*
 * Notifies the physics world when a body component awakes.
 */
#include "engine/physics/Body.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace ws {

void Body::awake() {
    engine().physics().bodyAdded();
}

}  // namespace ws
