#pragma once

#include <glm/vec3.hpp>

namespace ws {

// How deep one shape sits in another: `normal` is the unit direction to move the first shape by
// `depth` to free it. A miss has hit false and depth 0.
struct Contact {
    bool hit = false;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float depth = 0.0f;
};

}  // namespace ws
