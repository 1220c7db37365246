/*
 * Turns a camera's position and orientation into the matrices the renderer needs, and builds such
 * a camera from an eye point and a target.
 */
#include "frontend/render/CameraView.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace ws::frontend {

// The eye and target must differ, and the line between them must not be vertical, or lookAt has no
// sideways axis to build from.
CameraView CameraView::lookingAt(glm::vec3 eye, glm::vec3 target, float fovDegrees) {
    CameraView view;
    view.position = eye;
    view.fovDegrees = fovDegrees;
    // lookAt gives world-to-camera; its inverse rotation is the camera's orientation.
    const glm::mat4 worldToCamera = glm::lookAt(eye, target, glm::vec3(0.0f, 1.0f, 0.0f));
    view.orientation = glm::quat_cast(glm::transpose(glm::mat3(worldToCamera)));
    return view;
}

glm::mat4 CameraView::viewMatrix() const {
    const glm::mat3 rotation = glm::mat3_cast(glm::normalize(orientation));
    // A pure rotation's transpose is its inverse; normalising the quaternion first keeps that
    // true.
    const glm::mat3 inverseRotation = glm::transpose(rotation);
    glm::mat4 view(inverseRotation);
    // Moves the eye to the origin: an unrotated camera at (0, 2, 10) sees the world's origin at
    // (0, -2, -10), ten units ahead.
    view[3] = glm::vec4(-(inverseRotation * position), 1.0f);
    return view;
}

glm::mat4 CameraView::projectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fovDegrees), aspect, nearPlane, farPlane);
}

}  // namespace ws::frontend
