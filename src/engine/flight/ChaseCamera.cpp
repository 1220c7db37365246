/*
 * Moves the camera by working out a resting place from the target's position and its heading
 * flattened onto the horizontal, then either jumping there or closing part of the gap each frame.
 * Both paths turn the camera from the position it really reached, so it keeps facing the aim point
 * while it lags. Without a live target the transform is left alone.
 */
#include "engine/flight/ChaseCamera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/flight/FlightMath.h"

namespace ws {

namespace {

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Falls back when the two points nearly coincide or the view is almost vertical, since the cross
// product with up then vanishes and no rotation can be built. Callers pass the current rotation,
// so the camera holds its view.
glm::quat looking(const glm::vec3& from, const glm::vec3& to, const glm::quat& fallback) {
    const glm::vec3 direction = to - from;
    const float length = glm::length(direction);
    const glm::vec3 across = glm::cross(kUp, direction);
    if (!(length > 1e-4f) || glm::length(across) < 1e-4f * length) {
        return fallback;
    }
    // Left-handed because +z is forward, +x right and +y up.
    return glm::quatLookAtLH(direction / length, kUp);
}

}  // namespace

void ChaseCamera::snap() {
    glm::vec3 position;
    glm::vec3 aim;
    if (!restingPlace(position, aim)) {
        return;
    }
    Transform& transform = object().transform();
    transform.setPosition(position);
    transform.setRotation(looking(position, aim, transform.rotation()));
}

void ChaseCamera::start() {
    snap();
}

void ChaseCamera::update() {
    glm::vec3 wanted;
    glm::vec3 aim;
    if (!restingPlace(wanted, aim)) {
        return;
    }
    const float dt = engine().clock().frameTime();
    if (!(dt > 0.0f)) {
        return;
    }
    // A frame as long as followTime closes about 63% of the gap; a followTime of zero closes all
    // of it.
    const float follow = followTime > 0.0f ? 1.0f - flightmath::exp(-dt / followTime) : 1.0f;
    Transform& transform = object().transform();
    const glm::vec3 position = transform.position() + (wanted - transform.position()) * follow;
    transform.setPosition(position);
    transform.setRotation(looking(position, aim, transform.rotation()));
}

bool ChaseCamera::restingPlace(glm::vec3& position, glm::vec3& aim) const {
    const SceneObject* followedObject = target.get();
    if (!followedObject) {
        return false;
    }
    const Transform& followed = followedObject->transform();
    const glm::vec3 centre = followed.position();
    glm::vec3 ahead = followed.forward();
    ahead.y = 0.0f;
    const float flat = glm::length(ahead);
    // Nose straight up or down: the heading is where the belly or back points.
    if (flat < 1e-3f) {
        // With heading +z and the nose straight up, the up axis points to -z, so it is negated to
        // recover +z.
        ahead = followed.up() * (followed.forward().y > 0.0f ? -1.0f : 1.0f);
        ahead.y = 0.0f;
    }
    const float length = glm::length(ahead);
    ahead = length > 1e-6f ? ahead / length : glm::vec3(0.0f, 0.0f, 1.0f);
    position = centre - ahead * distance + kUp * height;
    aim = centre + ahead * lookAhead;
    return true;
}

void ChaseCamera::reflect(Reflect<ChaseCamera>& r) {
    r.field("target", &ChaseCamera::target).field("distance", &ChaseCamera::distance);
    r.field("height", &ChaseCamera::height).field("lookAhead", &ChaseCamera::lookAhead);
    r.field("followTime", &ChaseCamera::followTime);
}

}  // namespace ws
