/*
 * Turns local position, rotation and scale into world values and back by recursing through the
 * parents. Nothing is cached, so a change to a parent shows at once, and each query costs more the
 * deeper the object sits.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace ws {

const Transform* Transform::parentTransform() const {
    const SceneObject* parent = owner_.parent();
    return parent ? &parent->transform() : nullptr;
}

// Scales first, then rotates, then moves: with scale 2, no rotation and position (10, 0, 0), the
// point (1, 0, 0) lands at (12, 0, 0).
glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::worldMatrix() const {
    const Transform* parent = parentTransform();
    return parent ? parent->worldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
    const Transform* parent = parentTransform();
    return parent ? glm::vec3(parent->worldMatrix() * glm::vec4(localPosition, 1.0f))
                  : localPosition;
}

// Needs a parent matrix that can be inverted, so no scale up the chain may be zero.
void Transform::setPosition(const glm::vec3& world) {
    const Transform* parent = parentTransform();
    localPosition =
        parent ? glm::vec3(glm::inverse(parent->worldMatrix()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
    const Transform* parent = parentTransform();
    return parent ? parent->rotation() * localRotation : localRotation;
}

// Undoes the parent's turn first: under a parent yawed 30 degrees, a world yaw of 90 is stored as
// 60.
void Transform::setRotation(const glm::quat& world) {
    const Transform* parent = parentTransform();
    localRotation = parent ? glm::inverse(parent->rotation()) * world : world;
}

glm::vec3 Transform::lossyScale() const {
    const Transform* parent = parentTransform();
    return parent ? parent->lossyScale() * localScale : localScale;
}

}  // namespace ws
