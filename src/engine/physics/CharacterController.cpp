/*
 * Moves a scene object by sweeping its capsule through nearby solids and applying the distance it
 * achieved. simpleMove builds a displacement from velocity and fall speed and passes it to move,
 * whose grounded_ result decides whether the next frame's fall restarts.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace ws {

void CharacterController::reflect(Reflect<CharacterController>& r) {
    r.field("height", &CharacterController::height)
        .field("radius", &CharacterController::radius)
        .field("center", &CharacterController::center);
}

Capsule CharacterController::worldCapsule() const {
    const Transform& t = object().transform();
    const glm::vec3 scale = glm::abs(t.lossyScale());
    const glm::vec3 mid = glm::vec3(t.worldMatrix() * glm::vec4(center, 1.0f));
    const float r = radius * std::max(scale.x, scale.z);
    // A capsule shorter than its width is a ball.
    const float reach = std::max(0.5f * height * scale.y - r, 0.0f);
    // Height 2 and radius 0.5 at scale 1 give a reach of 0.5, so the caps end 1 above and below
    // the middle.
    return {mid - glm::vec3(0.0f, reach, 0.0f), mid + glm::vec3(0.0f, reach, 0.0f), r};
}

void CharacterController::move(const glm::vec3& displacement) {
    Capsule capsule = worldCapsule();
    // Solids are gathered once for the whole move, so the region spans both the start and the end.
    const Aabb region = capsule.bounds().merged(capsule.moved(displacement).bounds()).grown(0.05f);
    engine().physics().gatherSolids(region, object(), nearby_);
    const CapsuleMover::Result result = CapsuleMover{}.move(capsule, displacement, nearby_);
    Transform& t = object().transform();
    // The distance is added, not the capsule's own position, because center may offset the capsule
    // from the object.
    t.setPosition(t.position() + result.moved);
    grounded_ = result.grounded;
}

bool CharacterController::simpleMove(const glm::vec3& velocityPerSecond) {
    const float dt = engine().clock().frameTime();
    // On the ground the fall starts afresh each frame, so the character only presses lightly.
    if (grounded_) {
        fallSpeed_ = 0.0f;
    }
    // Gravity is added even when grounded: at 0.02 s it presses down about 0.004, the contact that
    // lets move report ground again.
    fallSpeed_ += kGravity * dt;
    move(glm::vec3(velocityPerSecond.x, -fallSpeed_, velocityPerSecond.z) * dt);
    return grounded_;
}

}  // namespace ws
