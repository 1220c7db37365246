#pragma once

#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics/Capsule.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Shape.h"

namespace ws {

// The walking character's mover: an upright capsule (`height`, `radius`, `center` in the object's
// local space, scaled with it) that moves the object only as far as the solid colliders around
// it allow, standing on floors and sliding along walls. It does not move by itself.
class CharacterController : public Behaviour<CharacterController> {
  public:
    static constexpr std::string_view kClassName = "CharacterController";
    static void reflect(Reflect<CharacterController>& r);

    // Downward acceleration of simpleMove, in units per second squared.
    static constexpr float kGravity = 9.81f;

    float height = 2.0f;
    float radius = 0.5f;
    glm::vec3 center{0.0f};

    // Moves by a world-space displacement.
    void move(const glm::vec3& displacement);
    // Moves for one frame at a horizontal velocity (its y is ignored), falling under gravity
    // while off the ground. Returns isGrounded().
    bool simpleMove(const glm::vec3& velocityPerSecond);
    // Whether the last move pressed onto ground.
    bool isGrounded() const { return grounded_; }

    // The capsule as the object now stands.
    Capsule worldCapsule() const;

  private:
    std::vector<Shape> nearby_;
    float fallSpeed_ = 0.0f;
    bool grounded_ = false;
};

}  // namespace ws
