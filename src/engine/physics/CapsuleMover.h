#pragma once

#include <span>

#include <glm/vec3.hpp>

#include "engine/physics/Capsule.h"
#include "engine/physics/Shape.h"

namespace ws {

// Moves a capsule through solid shapes the way a walking character expects: it stops on floors,
// slides along walls and up gentle slopes, and never passes through a thin floor however fast it
// falls, because a long move is cut into steps shorter than half the capsule's radius.
class CapsuleMover {
  public:
    struct Result {
        glm::vec3 moved{0.0f};  // how far the capsule actually went
        bool grounded = false;  // it pressed onto something beneath on the way
        bool touched = false;   // it met anything at all
    };

    // A surface counts as ground when its normal is within this cosine of straight up (~50°).
    static constexpr float kGroundCos = 0.64f;
    // Push-outs per sub-step: enough for a corner between a floor and two walls.
    static constexpr int kPushPasses = 4;

    // Moves `capsule` by `displacement`, updating it in place.
    Result move(Capsule& capsule, const glm::vec3& displacement,
                std::span<const Shape> solids) const;
};

}  // namespace ws
