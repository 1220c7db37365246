#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/flight/AssistLaw.h"
#include "engine/flight/FlightAssists.h"
#include "engine/flight/FlightInputs.h"
#include "engine/flight/FlightModel.h"
#include "engine/flight/GroundQuery.h"

namespace ws {

// The player's aeroplane in a scene: owns the flight model, steps it at the physics rate and moves
// its scene object to match. Whatever flies it (on-screen controls, keyboard, an autopilot, a
// test) only sets stick, throttle and brake; the read-outs are mirrored into fields so scenes,
// prompts and the scenario runner can watch them.
class Aircraft : public Behaviour<Aircraft> {
  public:
    static constexpr std::string_view kClassName = "Aircraft";

    Aircraft();

    // `fromKeys`: the stick comes from keys, all or nothing, which the key ramp smooths.
    void setStick(float pitch, float roll, float yaw, bool fromKeys = false);
    void setThrottle(float throttle);
    void setBrake(bool held);
    // Whether the aircraft reads the arrow keys itself; a front end's own stick turns it off.
    void setKeyboardControl(bool on) { keyboardControl = on; }
    FlightInputs inputs() const;
    bool stickFromKeys() const { return stickKeys_; }

    // The player's assists; none until the front end that flies it says which. Whoever flies the
    // aircraft in the player's place (an autopilot, a recorded flight) overrides them with its
    // own, from the next step until it lets go.
    void setAssists(const FlightAssists& assists) { assists_ = assists; }
    const FlightAssists& assists() const { return assists_; }
    void overrideAssists(std::optional<FlightAssists> assists) { override_ = assists; }
    // What the next step is flown with.
    FlightAssists assistsInEffect() const { return override_.value_or(assists_); }

    // The surface the wheels roll on; flat ground at y = 0 until the scene says otherwise.
    void setGround(GroundQuery ground);
    const GroundQuery& ground() const { return ground_; }
    const FlightModel& model() const { return model_; }
    // Which aircraft type this is. Meant for before `start`: the flight state is dropped, since a
    // state flown by other handling means nothing to the new one; the ground is kept.
    void setAirframe(const Airframe& airframe);

    // Puts the aircraft back at rest on its wheels under the object's current position and
    // heading, as a level start or restart wants it.
    void parkHere();

    void start() override;
    void fixedUpdate() override;

    static void reflect(Reflect<Aircraft>& r);

  private:
    void readKeyboard();
    void publish();

    FlightModel model_;
    AssistLaw assistLaw_;
    FlightAssists assists_ = FlightAssists::none();
    std::optional<FlightAssists> override_;
    bool stickKeys_ = false;
    GroundQuery ground_ = GroundQuery::flat(0.0f);

    // What the pilot is asking for; fields so a scene or the scenario runner can fly it too.
    float throttleInput = 0.0f;
    float pitchInput = 0.0f;
    float rollInput = 0.0f;
    float yawInput = 0.0f;
    bool brake = false;

    // Authored: speed when the scene places the aircraft in the air rather than on its wheels,
    // and whether the keyboard flies it (arrows pitch and roll, q/e yaw, space brakes).
    float startSpeed = 0.0f;
    bool keyboardControl = false;

    // Read-outs, refreshed every step.
    float airspeed = 0.0f;
    float altitude = 0.0f;
    float heading = 0.0f;
    float pitchAngle = 0.0f;
    float bankAngle = 0.0f;
    float verticalSpeed = 0.0f;
    bool onGround = false;
};

}  // namespace ws
