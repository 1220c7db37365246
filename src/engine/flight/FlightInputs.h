#pragma once

namespace ws {

// What the pilot asks of the aircraft in one step. Sticks are normalised so that keyboard,
// gamepad, on-screen controls and autopilots all speak the same language: pitch +1 pulls the
// nose up, roll +1 lowers the right wing, yaw +1 swings the nose right.
struct FlightInputs {
    float throttle = 0.0f;  // 0..1
    float pitch = 0.0f;     // -1..1
    float roll = 0.0f;      // -1..1
    float yaw = 0.0f;       // -1..1
    bool brake = false;
};

}  // namespace ws
