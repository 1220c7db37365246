/*
 * Advances one aircraft by turning its nose first, then applying the forces of the new attitude to
 * the velocity, moving the position and testing for ground contact last. The contact flag left by
 * one step decides in the next whether wheels carry the weight and whether steering or weathervane
 * terms shape the turn. The placing methods build a fresh state and hand it to setState, and both
 * that and a completed step end in clampState. Attitude angles and the settled orientation are
 * cached by exact bits, so a hit returns what a recomputation would.
 */
#include "engine/flight/FlightModel.h"
#include "engine/flight/FlightMath.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ws {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kHalfPi = glm::half_pi<float>();
// Below this airspeed the direction of the relative wind means nothing.
constexpr float kStillAir = 0.5f;
// Far enough that no level reaches it, near enough that float positions stay precise.
constexpr float kWorldLimit = 50000.0f;

const glm::vec3 kRight{1.0f, 0.0f, 0.0f};
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};

float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

float stick(float value) {
    return std::clamp(finiteOr(value, 0.0f), -1.0f, 1.0f);
}

// Stops exactly at the target instead of overshooting; maxDelta must not be negative.
float moveTowards(float value, float target, float maxDelta) {
    if (value < target) {
        return std::min(value + maxDelta, target);
    }
    return std::max(value - maxDelta, target);
}

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

glm::vec3 finiteOr(const glm::vec3& v, const glm::vec3& fallback) {
    return finite(v) ? v : fallback;
}

// The pitch, on the right, applies first about the level wing axis, then the heading turns the
// result about the vertical, so the wings stay level.
glm::quat headingPitch(float headingRadians, float pitchRadians) {
    // Nose-up is a negative turn about the right axis because +z is forward and +y up.
    return flightmath::angleAxis(headingRadians, kUp) *
           flightmath::angleAxis(-pitchRadians, kRight);
}

// Eases from 0 to 1 with flat ends, giving 0.5 halfway; the edges must differ.
float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

FlightModel::FlightModel(const Airframe& airframe) : airframe_(airframe) {}

void FlightModel::setState(const FlightState& state) {
    state_ = state;
    clampState();
}

void FlightModel::placeOnGround(float x, float z, float headingDegrees, const GroundQuery& ground,
                                float fallbackHeight) {
    FlightState parked;
    parked.groundHeight = ground.heightAt(x, z);
    parked.onGround = parked.groundHeight.has_value();
    // The gear height is added to the fallback too, so it is the wheels that hang at that height.
    const float floor = parked.groundHeight.value_or(finiteOr(fallbackHeight, 0.0f));
    parked.position = {x, floor + airframe_.gearHeight, z};
    parked.orientation = headingPitch(glm::radians(finiteOr(headingDegrees, 0.0f)), 0.0f);
    setState(parked);
}

void FlightModel::placeInFlight(const glm::vec3& position, float headingDegrees, float speed,
                                float throttle) {
    FlightState flying;
    flying.position = position;
    flying.orientation = headingPitch(glm::radians(finiteOr(headingDegrees, 0.0f)), 0.0f);
    // Velocity points along the level nose, so the flight starts with no angle of attack or
    // sideslip.
    flying.velocity = flying.orientation * kForward * finiteOr(speed, 0.0f);
    flying.throttle = throttle;
    setState(flying);
}

void FlightModel::step(const FlightInputs& inputs, float dt, const GroundQuery& ground) {
    // The negated test also turns away a NaN step.
    if (!(dt > 0.0f)) {
        return;
    }
    // A longer step is cut short, not split, so the excess time is not simulated.
    dt = std::min(dt, airframe_.maxStep);
    const FlightInputs in{std::clamp(finiteOr(inputs.throttle, 0.0f), 0.0f, 1.0f),
                          stick(inputs.pitch), stick(inputs.roll), stick(inputs.yaw), inputs.brake};
    state_.brake = in.brake;
    state_.throttle = moveTowards(state_.throttle, in.throttle, airframe_.spoolRate * dt);

    // Attitude: body rates chase the commanded rates with a time constant, so the response
    // does not depend on how long the step is.
    const float speed = glm::length(state_.velocity);
    const glm::vec3 target = bodyRateTarget(in, speed);
    // A step equal to rateResponse closes about 63% of the gap to the target rates.
    const float follow = 1.0f - flightmath::exp(-dt / airframe_.rateResponse);
    state_.angularVelocity += (target - state_.angularVelocity) * follow;
    state_.angularVelocity =
        glm::clamp(state_.angularVelocity, -airframe_.maxBodyRate, airframe_.maxBodyRate);
    const float turn = glm::length(state_.angularVelocity) * dt;
    // Without rotation there is no axis to normalise.
    if (turn > 1e-9f) {
        const glm::vec3 axis = glm::normalize(state_.angularVelocity);
        // The rates are in body axes, so the turn multiplies on the right. Normalising keeps
        // rounding from building up over many steps.
        state_.orientation = glm::normalize(state_.orientation * flightmath::angleAxis(turn, axis));
    }

    glm::vec3 acceleration = airAcceleration(speed);
    acceleration.y -= kGravity;
    float supportedLoad = 0.0f;
    // The wheels carry whatever weight lift does not: 4 m/s² of upward acceleration leaves a load
    // of 5.81. Once the net acceleration points up the load is zero, so friction that depends on
    // it vanishes and the aircraft can rise.
    if (state_.onGround && acceleration.y < 0.0f) {
        supportedLoad = -acceleration.y;
        acceleration.y = 0.0f;
    }
    state_.velocity += acceleration * dt;
    if (state_.onGround) {
        const bool grass =
            ground.surfaceAt(state_.position.x, state_.position.z) == GroundQuery::Surface::Grass;
        rollOnWheels(supportedLoad, dt, grass);
    }
    const float newSpeed = glm::length(state_.velocity);
    if (newSpeed > airframe_.maxSpeed) {
        state_.velocity *= airframe_.maxSpeed / newSpeed;
    }
    // Uses the velocity just updated, so this step's forces already affect the position.
    state_.position += state_.velocity * dt;

    state_.groundHeight = ground.heightAt(state_.position.x, state_.position.z);
    // The comparison includes equality because a parked aircraft sits exactly at this height; a
    // strict one would drop contact every other step. Where there is no ground height, the
    // aircraft is airborne.
    if (state_.groundHeight && state_.position.y <= *state_.groundHeight + airframe_.gearHeight) {
        settleOnGround(*state_.groundHeight);
    } else {
        state_.onGround = false;
    }
    clampState();
}

glm::vec3 FlightModel::bodyRateTarget(const FlightInputs& in, float speed) const {
    // Control grows with the square of speed up to authoritySpeed: at half of it, a quarter of the
    // full rates is available.
    const float reach = std::min(speed, airframe_.authoritySpeed) / airframe_.authoritySpeed;
    const float authority = reach * reach;
    float noseUp = in.pitch * airframe_.maxPitchRate * authority;
    float noseRight = in.yaw * airframe_.maxYawRate * authority;
    float rightWingDown = in.roll * airframe_.maxRollRate * authority;
    if (state_.onGround) {
        // The wheels hold the wings level and the nose settles onto its wheel unless the
        // elevator lifts it; the nose wheel steers even at walking pace.
        noseUp -= airframe_.noseDrop * glm::radians(pitchDegrees());
        const glm::vec3 forward = state_.orientation * kForward;
        const float rolling = std::abs(glm::dot(state_.velocity, forward));
        // Wheel steering adds to the rudder and reaches full strength at steerSpeed, whichever way
        // the aircraft rolls.
        noseRight +=
            in.yaw * airframe_.steerRate * std::clamp(rolling / airframe_.steerSpeed, 0.0f, 1.0f);
        rightWingDown = 0.0f;
    } else if (speed > kStillAir) {
        // Weathervane stability: the tail swings the nose back onto the flight path.
        const glm::vec3 local = glm::inverse(state_.orientation) * state_.velocity;
        // Positive when the aircraft drifts to its right, which turns the nose right. The limit
        // bounds the pull when it moves tail first.
        const float sideslip = std::clamp(flightmath::atan2(local.x, local.z), -kHalfPi, kHalfPi);
        // The pull vanishes at trimAlpha, the angle the nose settles towards with the stick
        // centred.
        noseUp -= airframe_.pitchStability * (angleOfAttack() - airframe_.trimAlpha) * authority;
        noseRight += airframe_.yawStability * sideslip * authority;
    }
    // Positive turns about +x lower the nose and about +z raise the right wing, so these two
    // change sign.
    return {-noseUp, noseRight, -rightWingDown};
}

glm::vec3 FlightModel::airAcceleration(float speed) const {
    const glm::vec3 forward = state_.orientation * kForward;
    // Thrust fades linearly with speed and reaches zero at propSpeed.
    const float propeller = std::max(0.0f, 1.0f - speed / airframe_.propSpeed);
    glm::vec3 acceleration = forward * (state_.throttle * airframe_.maxThrust * propeller);
    // Returning here also protects the division by speed below.
    if (speed <= kStillAir) {
        return acceleration;
    }

    const glm::vec3 wind = state_.velocity / speed;
    const glm::vec3 up = state_.orientation * kUp;
    const glm::vec3 right = state_.orientation * kRight;
    const float alpha = angleOfAttack();
    const float critical = airframe_.criticalAlpha;
    // Past the critical angle the flow separates and the lift falls away towards a third.
    const float bounded = std::clamp(alpha, -critical, critical);
    // At 1.5 times the critical angle, beyond is 0.5 and separation 0.65; from twice the critical
    // angle on it stays at 0.3.
    const float beyond = std::max(0.0f, std::abs(alpha) - critical) / critical;
    const float separation = std::max(0.3f, 1.0f - 0.7f * beyond);
    // A second loss of lift, by speed rather than angle: none is left at stallBand below
    // stallSpeed, all of it is there from stallSpeed up.
    const float stall =
        smoothstep(airframe_.stallSpeed - airframe_.stallBand, airframe_.stallSpeed, speed);
    const float lift = (airframe_.zeroAlphaLift + airframe_.liftSlope * bounded) * separation;
    const float pressure = airframe_.liftFactor * speed * speed;

    // Lift acts across the flight path, in the plane of the wing's up axis.
    glm::vec3 across = up - wind * glm::dot(up, wind);
    const float acrossLength = glm::length(across);
    // When the up axis lies along the wind there is no direction for lift to act in.
    if (acrossLength > 1e-4f) {
        acceleration += across / acrossLength * (lift * stall * pressure);
    }
    const float broadside = flightmath::sin(alpha);
    // Uses the lift coefficient before the low-speed fade, so induced drag does not fade with it.
    const float drag = airframe_.parasiteDrag + airframe_.inducedDrag * lift * lift +
                       airframe_.separatedDrag * broadside * broadside;
    acceleration -= wind * (drag * pressure);
    // Opposes sideways motion, which bends the flight path round towards the nose.
    acceleration -= right * (glm::dot(state_.velocity, right) * speed * airframe_.sideForce);
    return acceleration;
}

// Splits the horizontal velocity into a part along the wheels and a part across them, slows each
// by its own grip and leaves the vertical part as it was. supportedLoad is an acceleration, so
// friction times load times dt is a change of speed.
void FlightModel::rollOnWheels(float supportedLoad, float dt, bool grass) {
    const glm::vec3 forward = state_.orientation * kForward;
    glm::vec3 along{forward.x, 0.0f, forward.z};
    const float alongLength = glm::length(along);
    if (alongLength < 1e-4f) {
        return;
    }
    along /= alongLength;
    // The wheels' right-hand side: rolling along +z gives +x.
    const glm::vec3 lateral{along.z, 0.0f, -along.x};
    const float friction = state_.brake ? airframe_.brakeFriction : airframe_.rollingFriction;
    // Friction only ever slows the wheels; it never pushes them backwards.
    const float forwardSpeed = glm::dot(state_.velocity, along);
    // The first part depends on the load, the second grows with the square of the speed.
    const float grassHold = grass ? airframe_.grassFriction * supportedLoad +
                                        airframe_.grassDrag * forwardSpeed * forwardSpeed
                                  : 0.0f;
    const float rolling =
        moveTowards(forwardSpeed, 0.0f, (friction * supportedLoad + grassHold) * dt);
    const float skidding = moveTowards(glm::dot(state_.velocity, lateral), 0.0f,
                                       airframe_.lateralGrip * supportedLoad * dt);
    state_.velocity = along * rolling + lateral * skidding + kUp * state_.velocity.y;
}

void FlightModel::settleOnGround(float height) {
    state_.position.y = height + airframe_.gearHeight;
    // The sink rate is taken only on first contact and must be read before the vertical velocity
    // is cleared below.
    if (!state_.onGround) {
        state_.touchdownSinkRate = std::max(0.0f, -state_.velocity.y);
    }
    // Upward velocity is kept so that a lift-off is not cancelled.
    state_.velocity.y = std::max(0.0f, state_.velocity.y);
    state_.onGround = true;

    const float pitch = glm::radians(pitchDegrees());
    // On its wheels the nose may not drop below level or rise past maxGroundPitch; rebuilding from
    // heading and pitch alone also removes any bank.
    const float held = std::clamp(pitch, 0.0f, airframe_.maxGroundPitch);
    const float heading = glm::radians(headingDegrees());
    // Compares bits rather than values, so even 0 and -0 count as different and reuse cannot
    // change a result.
    if (!settled_.known || std::memcmp(&settled_.headingRadians, &heading, sizeof heading) != 0 ||
        std::memcmp(&settled_.pitchRadians, &held, sizeof held) != 0) {
        settled_ = {true, heading, held, headingPitch(heading, held)};
    }
    state_.orientation = settled_.orientation;
    // The pitch hit a limit, so the rate that pushed it there is dropped.
    if (held != pitch) {
        state_.angularVelocity.x = 0.0f;
    }
    state_.angularVelocity.z = 0.0f;
}

// Non-finite values are replaced before the limits apply, because clamping does not remove NaN.
// One bad component resets its whole vector.
void FlightModel::clampState() {
    const float limit = kWorldLimit;
    state_.position = glm::clamp(finiteOr(state_.position, glm::vec3(0.0f)), -limit, limit);
    state_.velocity = finiteOr(state_.velocity, glm::vec3(0.0f));
    const float speed = glm::length(state_.velocity);
    if (speed > airframe_.maxSpeed) {
        state_.velocity *= airframe_.maxSpeed / speed;
    }
    state_.angularVelocity = glm::clamp(finiteOr(state_.angularVelocity, glm::vec3(0.0f)),
                                        -airframe_.maxBodyRate, airframe_.maxBodyRate);
    const glm::quat q = state_.orientation;
    const float norm = glm::length(q);
    // A quaternion too short to normalise becomes the identity: level, facing +z.
    const bool usable = std::isfinite(norm) && norm > 1e-6f;
    state_.orientation = usable ? q / norm : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    state_.throttle = std::clamp(finiteOr(state_.throttle, 0.0f), 0.0f, 1.0f);
    state_.touchdownSinkRate = finiteOr(state_.touchdownSinkRate, 0.0f);
    // A height that is not a number is treated as open air.
    if (state_.groundHeight && !std::isfinite(*state_.groundHeight)) {
        state_.groundHeight.reset();
    }
}

float FlightModel::airspeed() const {
    return glm::length(state_.velocity);
}

float FlightModel::altitudeAboveGround() const {
    return state_.position.y - airframe_.gearHeight - state_.groundHeight.value_or(0.0f);
}

// Recomputes only when the orientation's bits have changed. Const getters write this cache, so
// reading one model from several threads needs a lock. The reference shows new values once the
// orientation changes and angles are asked for again.
const FlightModel::Angles& FlightModel::angles() const {
    const glm::quat& q = state_.orientation;
    if (angles_.known && std::memcmp(&angles_.of, &q, sizeof q) == 0) {
        return angles_;
    }
    const glm::vec3 forward = q * kForward;
    const glm::vec3 up = q * kUp;
    const glm::vec3 right = q * kRight;
    glm::vec3 reference{forward.x, 0.0f, forward.z};
    if (glm::length(reference) < 1e-4f) {
        // Nose straight up or down: the belly or back points along the heading instead.
        reference = forward.y > 0.0f ? -up : up;
    }
    // x comes first because heading 0 is +z: a nose along -x gives -90, which becomes 270.
    const float heading = glm::degrees(flightmath::atan2(reference.x, reference.z));
    angles_.heading = heading < 0.0f ? heading + 360.0f : heading;
    // Rounding can push the component just past 1, where asin would return NaN.
    angles_.pitch = glm::degrees(flightmath::asin(std::clamp(forward.y, -1.0f, 1.0f)));
    angles_.bank = glm::degrees(flightmath::atan2(-right.y, up.y));
    angles_.of = q;
    angles_.known = true;
    return angles_;
}

float FlightModel::headingDegrees() const {
    return angles().heading;
}

float FlightModel::pitchDegrees() const {
    return angles().pitch;
}

float FlightModel::bankDegrees() const {
    return angles().bank;
}

// Measured in body axes: 5 m/s downwards through the belly at 50 m/s forwards gives atan2(5, 50),
// about 0.1 rad. Near standstill it is zero, as the direction would be noise.
float FlightModel::angleOfAttack() const {
    const glm::vec3 local = glm::inverse(state_.orientation) * state_.velocity;
    if (glm::length(local) <= kStillAir) {
        return 0.0f;
    }
    return std::clamp(flightmath::atan2(-local.y, local.z), -kHalfPi, kHalfPi);
}

}  // namespace ws
