#pragma once

#include <cmath>

namespace ws {

// The handling of one aircraft type, as accelerations per unit mass so that tuning never has to
// juggle kilograms. The defaults give a light trainer: it rotates and lifts off a little under
// 30 m/s, cruises near 45 m/s on half throttle, glides about 1 in 7 and stalls below 25 m/s.
struct Airframe {
    // A heavier, draggier twin: a longer and faster take-off roll, a lower top speed and a lazier
    // answer to the stick, yet still well clear of the stall at the speeds the trainer is flown,
    // so the same piloting (and the same autopilot) brings it home.
    static constexpr Airframe transport();

    // Propulsion: full-throttle push at standstill, fading linearly to nothing at propSpeed.
    float maxThrust = 6.0f;   // m/s^2
    float propSpeed = 80.0f;  // m/s
    float spoolRate = 1.0f;   // throttle travel per second

    // Aerodynamics: acceleration = coefficient * liftFactor * airspeed^2.
    float liftFactor = 0.0092f;
    float liftSlope = 5.0f;       // per radian of angle of attack
    float zeroAlphaLift = 0.25f;  // cambered wing lifts a little at zero angle of attack
    float criticalAlpha = 0.28f;  // rad; past this the wing stalls
    float stallSpeed = 25.0f;     // m/s; lift is gone this far below it...
    float stallBand = 5.0f;       // ...over this speed band
    float parasiteDrag = 0.05f;
    float inducedDrag = 0.067f;
    float separatedDrag = 1.0f;  // extra drag of a wing flown broadside
    float sideForce = 0.02f;     // fuselage resisting sideslip, per (m/s)^2

    // Handling: body rates the full stick asks for once the airspeed gives full authority.
    float maxPitchRate = 1.05f;    // rad/s
    float maxRollRate = 2.1f;      // rad/s
    float maxYawRate = 0.45f;      // rad/s
    float authoritySpeed = 30.0f;  // m/s at which the control surfaces bite fully
    float rateResponse = 0.25f;    // s; how quickly the rates follow the stick
    float pitchStability = 2.0f;   // per second; nose seeks the trimmed angle of attack
    float trimAlpha = 0.05f;       // rad
    float yawStability = 3.0f;     // per second; nose follows the flight path sideways
    float maxBodyRate = 4.0f;      // rad/s hard limit

    // Undercarriage.
    float gearHeight = 1.0f;       // m from the aircraft's origin down to the wheels
    float maxGroundPitch = 0.21f;  // rad before the tail strikes the runway
    float noseDrop = 1.5f;         // per second; the nose settles onto its wheel
    float rollingFriction = 0.02f;
    float brakeFriction = 0.8f;
    float lateralGrip = 1.2f;
    // Off the paved runway the grass holds the wheels back, harder the faster they roll, so a
    // take-off run on grass never reaches flying speed.
    float grassFriction = 0.12f;
    float grassDrag = 0.012f;  // per metre: slowing of grassDrag * speed^2
    float steerRate = 0.6f;    // rad/s of nose-wheel steering at taxi speed
    float steerSpeed = 5.0f;   // m/s at which nose-wheel steering is fully effective

    // Sanity limits.
    float maxSpeed = 150.0f;  // m/s
    float maxStep = 0.1f;     // s; longer steps are shortened rather than trusted

    // The slowest speed at which the wing, nose raised as far as the tail clears the runway,
    // carries the aircraft's weight: below it a pull only scrapes the tail.
    float liftOffSpeed() const {
        const float lift = zeroAlphaLift + liftSlope * maxGroundPitch;
        return std::sqrt(9.81f / (liftFactor * lift));
    }
    // The speed to pull back at: a tenth above lift-off, so the climb does not start on the edge.
    float rotateSpeed() const { return 1.1f * liftOffSpeed(); }

    bool operator==(const Airframe&) const = default;
};

constexpr Airframe Airframe::transport() {
    Airframe a;
    a.maxThrust = 5.5f;
    a.propSpeed = 74.0f;
    a.spoolRate = 0.8f;
    a.liftFactor = 0.0080f;
    a.parasiteDrag = 0.06f;
    a.stallSpeed = 27.0f;
    a.maxPitchRate = 0.9f;
    a.maxRollRate = 1.7f;
    a.maxYawRate = 0.38f;
    a.authoritySpeed = 32.0f;
    a.rateResponse = 0.3f;
    a.maxSpeed = 130.0f;
    return a;
}

}  // namespace ws
