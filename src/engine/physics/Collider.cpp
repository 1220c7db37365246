#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace ws {

void Collider::awake() {
    engine().physics().add(*this);
}

Collider::~Collider() {
    if (id_ != 0 && object().scene().live()) {
        engine().physics().colliderGone(*this);
    }
}

}  // namespace ws
