#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/flight/AutopilotLaw.h"
#include "engine/flight/FlightPlan.h"

namespace ws {

class Aircraft;
class ScrollBar;

// Flies an aircraft along a flight plan the way a pilot would: only through the stick, the brake
// and the throttle lever. It runs at the physics rate so the flight it gives is the same whatever
// the frame rate, and stands still with game time. While disengaged it leaves the controls alone.
class Autopilot : public Behaviour<Autopilot> {
  public:
    static constexpr std::string_view kClassName = "Autopilot";

    Autopilot();

    void setPlan(FlightPlan plan);
    const FlightPlan& plan() const { return law_.plan(); }
    // The aircraft to fly; the one on this object unless told otherwise.
    void fly(Aircraft& aircraft);
    // The on-screen throttle lever, when there is one, so the lever shows what the engine gets.
    void useThrottleLever(ScrollBar& lever);

    // Takes the controls from wherever the aircraft is: from the take-off roll when it stands on
    // its wheels, from the first waypoint when it is flying.
    void engage();
    // Hands the controls back centred, throttle where it is.
    void disengage();

    const AutopilotLaw& law() const { return law_; }

    void fixedUpdate() override;

    static void reflect(Reflect<Autopilot>& r);

    bool engaged = false;

  private:
    Aircraft* target() const;
    void publish();

    AutopilotLaw law_;
    Ref<Aircraft> aircraft_;
    Ref<ScrollBar> lever_;

    // Read-outs for tools and the scenario runner.
    std::string phase = "Idle";
    int nextWaypoint = 0;
    int waypointsHit = 0;
    float lowestAltitude = 0.0f;
};

}  // namespace ws
