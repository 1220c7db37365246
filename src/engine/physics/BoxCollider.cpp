/*
 * Describes the box to physics as an oriented world-space shape.
 */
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
    const Placement p = placement();
    // Obb takes half extents: size 2 at scale 3 reaches 3 from the centre. A negative size gives
    // the same box.
    return Shape::of(Obb{p.toWorld(center), 0.5f * glm::abs(size) * p.scale, p.axes});
}

}  // namespace ws
