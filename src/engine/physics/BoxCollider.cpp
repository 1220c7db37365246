#include "engine/physics/BoxCollider.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/SceneObject.h"

namespace ws {

void BoxCollider::reflect(Reflect<BoxCollider>& r) {
    r.field("size", &BoxCollider::size)
        .field("center", &BoxCollider::center)
        .field("isTrigger", &BoxCollider::isTrigger);
}

Shape BoxCollider::worldShape() const {
    const glm::mat4 m = object().transform().worldMatrix();
    Obb box;
    box.center = glm::vec3(m * glm::vec4(center, 1.0f));
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(m[i]);
        const float scale = glm::length(column);
        // A zero scale flattens the box; keep its axis usable for the overlap tests.
        box.axes[i] = scale > 0.0f ? column / scale : glm::vec3(i == 0, i == 1, i == 2);
        box.halfExtents[i] = 0.5f * std::abs(size[i]) * scale;
    }
    return Shape::of(box);
}

}  // namespace ws
