#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Aabb.h"

namespace ws {

// A ball: sphere colliders and the caps of a capsule.
struct Sphere {
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    Aabb bounds() const { return {center - glm::vec3(radius), center + glm::vec3(radius)}; }
};

}  // namespace ws
