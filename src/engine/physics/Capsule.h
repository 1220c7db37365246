#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Aabb.h"

namespace ws {

// A segment swollen by a radius: the shape of a walking character. `a` is the centre of the lower
// cap and `b` that of the upper one; they coincide when the capsule is a ball.
struct Capsule {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.5f;

    Aabb bounds() const {
        return {glm::min(a, b) - glm::vec3(radius), glm::max(a, b) + glm::vec3(radius)};
    }
    Capsule moved(const glm::vec3& by) const { return {a + by, b + by, radius}; }
};

}  // namespace ws
