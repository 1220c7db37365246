#include "engine/physics/Collider.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace ws {

void Collider::awake() {
    engine().physics().add(*this);
}

Collider::Placement Collider::placement() const {
    const Transform& t = object().transform();
    if (object().parent() == nullptr) {
        // Most scenery stands at the top of the hierarchy; skip the 4x4 products for it.
        return {glm::mat3_cast(t.localRotation), glm::abs(t.localScale), t.localPosition};
    }
    const glm::mat4 m = t.worldMatrix();
    Placement p{glm::mat3(m), glm::vec3(1.0f), glm::vec3(m[3])};
    for (int i = 0; i < 3; ++i) {
        p.scale[i] = glm::length(p.axes[i]);
        // A zero scale flattens the volume; keep its axis usable for the overlap tests.
        p.axes[i] = p.scale[i] > 0.0f ? p.axes[i] / p.scale[i] : glm::vec3(i == 0, i == 1, i == 2);
    }
    return p;
}

Collider::~Collider() {
    if (id_ != 0 && object().scene().live()) {
        engine().physics().colliderGone(*this);
    }
}

}  // namespace ws
