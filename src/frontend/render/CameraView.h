#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace ws::frontend {

/// Where the picture is taken from. The orientation turns camera axes into world axes; the
/// camera looks down its own -Z with +Y up (the OpenGL convention), so a scene whose cameras look
/// down +Z converts once when it fills this in.
struct CameraView {
    glm::vec3 position{0.0f, 2.0f, 10.0f};
    glm::quat orientation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Vertical field of view.
    float fovDegrees = 60.0f;
    float nearPlane = 0.3f;
    float farPlane = 3000.0f;

    /// A camera at eye looking at target with world +Y as up.
    static CameraView lookingAt(glm::vec3 eye, glm::vec3 target, float fovDegrees = 60.0f);

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
};

}  // namespace ws::frontend
