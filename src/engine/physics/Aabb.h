#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace ws {

// An axis-aligned box in world axes: the cheap bound every collider is first tested by.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    bool overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    Aabb merged(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    Aabb grown(float margin) const { return {min - glm::vec3(margin), max + glm::vec3(margin)}; }
};

}  // namespace ws
