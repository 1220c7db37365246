#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Aabb.h"

namespace ws {

// A box turned any way: a centre, half its size along each of its own axes, and those axes as
// the unit columns of `axes`. Box colliders and the level's zones are all of this kind.
struct Obb {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.5f};
    glm::mat3 axes{1.0f};

    Aabb bounds() const {
        const glm::vec3 reach = glm::abs(axes[0]) * halfExtents.x +
                                glm::abs(axes[1]) * halfExtents.y +
                                glm::abs(axes[2]) * halfExtents.z;
        return {center - reach, center + reach};
    }
    // The point in the box's own axes, relative to its centre.
    glm::vec3 toLocal(const glm::vec3& p) const {
        const glm::vec3 d = p - center;
        return {glm::dot(d, axes[0]), glm::dot(d, axes[1]), glm::dot(d, axes[2])};
    }
    glm::vec3 toWorld(const glm::vec3& local) const { return center + axes * local; }
};

}  // namespace ws
