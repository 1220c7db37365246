/*
 * Turns a sphere collider's local centre and radius into a world-space ball, using its object's
 * world matrix.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"

namespace ws {

void SphereCollider::reflect(Reflect<SphereCollider>& r) {
    r.field("radius", &SphereCollider::radius)
        .field("center", &SphereCollider::center)
        .field("isTrigger", &SphereCollider::isTrigger);
}

Shape SphereCollider::worldShape() const {
    const glm::mat4 m = object().transform().worldMatrix();
    // The matrix columns' lengths are the axis scales: with 1, 3 and 2, a radius of 0.5 becomes
    // 1.5.
    const float scale = std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    return Shape::of(Sphere{glm::vec3(m * glm::vec4(center, 1.0f)), std::abs(radius) * scale});
}

}  // namespace ws
