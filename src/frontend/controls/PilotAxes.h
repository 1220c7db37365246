#pragma once

namespace ws::frontend {

/// What the player's hands ask of the aircraft this frame, from whatever device: stick -1..1 on
/// each axis, throttle lever travel wanted (-1..1 of the lever's key rate) and the brake.
struct PilotAxes {
    float pitch = 0.0f;
    float roll = 0.0f;
    float yaw = 0.0f;
    float throttle = 0.0f;
    bool brake = false;
    /// The stick comes from keys alone (no controller or touch stick out of the middle), so the
    /// key ramp smooths it.
    bool keys = true;
};

}  // namespace ws::frontend
