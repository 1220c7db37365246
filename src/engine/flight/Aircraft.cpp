/*
 * Flies one aircraft by feeding stick, throttle and brake into a flight model and copying the
 * result onto the scene object. At the start the object's authored place decides whether it stands
 * parked or is already flying. From then on each fixed step reads the keys if asked to, passes the
 * inputs through the assist law when an assist is on, advances the model and publishes its state.
 * The model holds the true position; the transform and read-out fields only mirror it.
 */
#include "engine/flight/Aircraft.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/flight/FlightMath.h"
#include "engine/input/Keyboard.h"

namespace ws {

namespace {

// An object authored this close above the ground is meant to stand on its wheels.
constexpr float kParkingTolerance = 0.5f;

// Degrees from +z towards +x: a forward of (1, 0, 0) gives 90. A nose pointing straight up or down
// has no horizontal direction, so it counts as 0.
float headingOf(const Transform& transform) {
    const glm::vec3 forward = transform.forward();
    if (std::abs(forward.x) + std::abs(forward.z) < 1e-6f) {
        return 0.0f;
    }
    return glm::degrees(flightmath::atan2(forward.x, forward.z));
}

// Gives 1, -1 or 0; holding both keys cancels out to 0.
float keyAxis(const Keyboard& keyboard, std::string_view positive, std::string_view negative) {
    return (keyboard.held(positive) ? 1.0f : 0.0f) - (keyboard.held(negative) ? 1.0f : 0.0f);
}

}  // namespace

Aircraft::Aircraft() {
    wantFixedUpdate();
}

void Aircraft::setStick(float pitch, float roll, float yaw, bool fromKeys) {
    stickKeys_ = fromKeys;
    pitchInput = pitch;
    rollInput = roll;
    yawInput = yaw;
}

void Aircraft::setThrottle(float throttle) {
    throttleInput = throttle;
}

void Aircraft::setBrake(bool held) {
    brake = held;
}

FlightInputs Aircraft::inputs() const {
    return {throttleInput, pitchInput, rollInput, yawInput, brake};
}

void Aircraft::setGround(GroundQuery ground) {
    ground_ = std::move(ground);
}

void Aircraft::setAirframe(const Airframe& airframe) {
    model_ = FlightModel(airframe);
    // The climb and speed the law was holding were flown with the previous airframe, so they go
    // too.
    assistLaw_.reset();
}

void Aircraft::parkHere() {
    const Transform& transform = object().transform();
    const glm::vec3 position = transform.position();
    model_.placeOnGround(position.x, position.z, headingOf(transform), ground_, position.y);
    assistLaw_.reset();
    publish();
}

void Aircraft::start() {
    const Transform& transform = object().transform();
    const glm::vec3 position = transform.position();
    const auto floor = ground_.heightAt(position.x, position.z);
    const float wheels = position.y - model_.airframe().gearHeight;
    // With a gear height of 1 over ground at 0, an origin at 1.5 or lower parks and one at 1.6
    // starts in flight. Where the query finds no ground, the aircraft starts in flight as well.
    if (floor && wheels <= *floor + kParkingTolerance) {
        parkHere();
        return;
    }
    model_.placeInFlight(position, headingOf(transform), startSpeed, throttleInput);
    publish();
}

void Aircraft::fixedUpdate() {
    // This replaces stick and brake on every step, with zeros when no key is down, so values given
    // through setStick or setBrake last only while keyboard control is off. The throttle is left
    // alone.
    if (keyboardControl) {
        readKeyboard();
    }
    const float dt = engine().clock().frameTime();
    const FlightAssists assists = assistsInEffect();
    if (assists.any()) {
        model_.step(assistLaw_.step(inputs(), stickKeys_, assists, model_, dt), dt, ground_);
    } else {
        // Unassisted, the stick goes to the flight model as it is; the law forgets what it held.
        assistLaw_.reset();
        model_.step(inputs(), dt, ground_);
    }
    publish();
}

void Aircraft::readKeyboard() {
    const Keyboard& keyboard = engine().keyboard();
    // The down arrow pulls back, as on a joystick.
    pitchInput = keyAxis(keyboard, "down", "up");
    rollInput = keyAxis(keyboard, "right", "left");
    yawInput = keyAxis(keyboard, "e", "q");
    stickKeys_ = true;
    brake = keyboard.held("space");
}

// Data goes one way, from model to object. Moving the transform elsewhere is undone at the next
// step unless parkHere is called to take up the new place.
void Aircraft::publish() {
    const FlightState& state = model_.state();
    Transform& transform = object().transform();
    transform.setPosition(state.position);
    transform.setRotation(state.orientation);
    airspeed = model_.airspeed();
    altitude = model_.altitudeAboveGround();
    heading = model_.headingDegrees();
    pitchAngle = model_.pitchDegrees();
    bankAngle = model_.bankDegrees();
    verticalSpeed = model_.verticalSpeed();
    onGround = state.onGround;
}

// Inputs and settings take effect when written through these names, but a written read-out lasts
// only until the next publish.
void Aircraft::reflect(Reflect<Aircraft>& r) {
    r.field("throttleInput", &Aircraft::throttleInput).field("pitchInput", &Aircraft::pitchInput);
    r.field("rollInput", &Aircraft::rollInput).field("yawInput", &Aircraft::yawInput);
    r.field("brake", &Aircraft::brake);
    r.field("startSpeed", &Aircraft::startSpeed)
        .field("keyboardControl", &Aircraft::keyboardControl);
    r.field("airspeed", &Aircraft::airspeed).field("altitude", &Aircraft::altitude);
    r.field("heading", &Aircraft::heading).field("pitchAngle", &Aircraft::pitchAngle);
    r.field("bankAngle", &Aircraft::bankAngle).field("verticalSpeed", &Aircraft::verticalSpeed);
    r.field("onGround", &Aircraft::onGround);
}

}  // namespace ws
