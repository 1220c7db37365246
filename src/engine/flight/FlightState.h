#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace ws {

// Everything that evolves while an aircraft flies, in world space unless noted. Plain data, so a
// flight can be copied, compared and restored.
struct FlightState {
    glm::vec3 position{0.0f};
    glm::quat orientation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocity{0.0f};
    // Body axes (right, up, forward), radians per second, right-hand rule about each axis.
    glm::vec3 angularVelocity{0.0f};
    float throttle = 0.0f;
    bool onGround = false;
    bool brake = false;
    // Surface under the aircraft at the end of the last step; nothing over open air.
    std::optional<float> groundHeight;
    // Sink rate at the last moment the wheels met the ground, for judging landings.
    float touchdownSinkRate = 0.0f;

    bool operator==(const FlightState&) const = default;
};

}  // namespace ws
