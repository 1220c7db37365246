#pragma once

#include "engine/flight/Airframe.h"
#include "engine/flight/FlightInputs.h"
#include "engine/flight/FlightState.h"
#include "engine/flight/GroundQuery.h"

#include <glm/vec3.hpp>

namespace ws {

// Arcade flight model of one aircraft: thrust, lift, drag and gravity on a point mass whose nose
// is steered by rate commands, plus wheels for the take-off roll and the landing run. It is meant
// to be stepped at a fixed rate; every step is a pure function of the state, the inputs, the step
// length and the ground, so identical runs stay bit-identical.
class FlightModel {
  public:
    explicit FlightModel(const Airframe& airframe = {});

    const Airframe& airframe() const { return airframe_; }
    const FlightState& state() const { return state_; }
    // Takes a state from outside (a scene, a saved game); non-finite or out-of-range parts are
    // replaced so the model never starts from nonsense.
    void setState(const FlightState& state);

    // Parks the aircraft at rest on its wheels at (x, z), nose pointing along `headingDegrees`
    // (0 = +z, 90 = +x). Over open air it is left hanging at `fallbackHeight`.
    void placeOnGround(float x, float z, float headingDegrees, const GroundQuery& ground,
                       float fallbackHeight = 0.0f);
    // Puts the aircraft in straight and level flight at `speed` along `headingDegrees`.
    void placeInFlight(const glm::vec3& position, float headingDegrees, float speed,
                       float throttle);

    void step(const FlightInputs& inputs, float dt, const GroundQuery& ground);

    float airspeed() const;
    // Height of the wheels above the surface under the aircraft (above y = 0 over open air).
    float altitudeAboveGround() const;
    // Compass heading of the nose, 0..360 degrees, 0 along +z and 90 along +x.
    float headingDegrees() const;
    // Nose above the horizon, -90..90 degrees.
    float pitchDegrees() const;
    // Right wing below the horizon, -180..180 degrees.
    float bankDegrees() const;
    float verticalSpeed() const { return state_.velocity.y; }
    // Angle between the nose and the flight path in the aircraft's plane of symmetry, radians.
    float angleOfAttack() const;

  private:
    glm::vec3 bodyRateTarget(const FlightInputs& inputs, float speed) const;
    glm::vec3 airAcceleration(float speed) const;
    void rollOnWheels(float supportedLoad, float dt, bool grass);
    void settleOnGround(float height);
    void clampState();

    Airframe airframe_;
    FlightState state_;

    // The attitude angles of the orientation last asked about, worked out together: a parked
    // or gliding aircraft is asked the same several times a step, each an atan2 or asin.
    struct Angles {
        bool known = false;
        glm::quat of{1.0f, 0.0f, 0.0f, 0.0f};
        float heading = 0.0f;
        float pitch = 0.0f;
        float bank = 0.0f;
    };
    const Angles& angles() const;
    mutable Angles angles_;
    // The orientation settleOnGround last made, and from what: at rest it is the same each step.
    struct Settled {
        bool known = false;
        float headingRadians = 0.0f;
        float pitchRadians = 0.0f;
        glm::quat orientation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    Settled settled_;
};

}  // namespace ws
