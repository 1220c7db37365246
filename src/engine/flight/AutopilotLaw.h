#pragma once

#include <glm/vec3.hpp>

#include "engine/flight/AutopilotPhase.h"
#include "engine/flight/AutopilotPid.h"
#include "engine/flight/FlightInputs.h"
#include "engine/flight/FlightModel.h"
#include "engine/flight/FlightPlan.h"

namespace ws {

// The pilot's judgement behind the autopilot: given a flight plan and what the instruments of a
// flight model read, it picks the stick, throttle and brake for the next step. It only reads
// the model, so the same law can fly a bare model in a tool or an aircraft in a scene, and two
// runs from the same start give the same flight.
class AutopilotLaw {
  public:
    // The glide path the landing is flown down, degrees; the approach lights beside the runway
    // show it.
    static constexpr float kGlideDegrees = 4.0f;

    explicit AutopilotLaw(FlightPlan plan = {});

    const FlightPlan& plan() const { return plan_; }
    // Back to the start of the flight: the take-off roll, or the first waypoint when `airborne`.
    void reset(bool airborne);

    FlightInputs step(const FlightModel& model, float dt);

    AutopilotPhase phase() const { return phase_; }
    int nextWaypoint() const { return next_; }
    int waypointsHit() const { return hit_; }
    // Lowest height above the ground between climb-out and the approach.
    float lowestAltitude() const { return lowest_; }
    float touchdownSpeed() const { return touchdownSpeed_; }
    // Runway distance rolled from touchdown to the stop.
    float stopDistance() const { return stopDistance_; }

  private:
    struct Guidance {
        float course = 0.0f;  // degrees
        float altitude = 0.0f;
        float speed = 0.0f;
        float maxClimb = 0.0f;
        float maxSink = 0.0f;
        float climbFeed = 0.0f;  // m/s the path itself climbs
    };

    void advance(const FlightModel& model);
    Guidance enroute(const FlightModel& model) const;
    float pursue(const FlightModel& model, const glm::vec3& target) const;
    float legCourse(const FlightModel& model, const glm::vec3& target) const;
    Guidance approach(const FlightModel& model) const;
    FlightInputs fly(const FlightModel& model, const Guidance& guidance, float dt);
    FlightInputs onRunway(const FlightModel& model, const FlightPlan::Runway& runway, float dt);
    float pitchFor(const FlightModel& model, float wantedClimb, float dt);
    float rollFor(const FlightModel& model, float course) const;
    // `gate`: the underpass the leg leads through, whose own frame is left out.
    float clearance(const glm::vec3& from, const glm::vec3& to,
                    const FlightPlan::Box* gate = nullptr) const;
    const FlightPlan::Box* blocking(const glm::vec3& from, const glm::vec3& to,
                                    const FlightPlan::Box* gate) const;
    glm::vec3 detour(const FlightModel& model, const glm::vec3& to,
                     const FlightPlan::Box* gate = nullptr) const;
    const FlightPlan::Box* underpassAt(const glm::vec3& point) const;
    glm::vec3 around(const glm::vec3& from, const glm::vec3& aim, const FlightPlan::Box& box,
                     float heading, float height) const;
    float landingAlong(const glm::vec3& position) const;
    bool tooLongToStop(const FlightModel& model) const;
    float crossTrack(const FlightPlan::Runway& runway, const glm::vec3& position) const;
    float lineCourse(const FlightPlan::Runway& runway, const glm::vec3& position,
                     float capture) const;
    void enter(AutopilotPhase phase);

    FlightPlan plan_;
    AutopilotPhase phase_ = AutopilotPhase::Idle;
    int next_ = 0;
    int hit_ = 0;
    // Nearest the aircraft has come to the next waypoint, across the ground.
    float closest_ = 0.0f;
    // Where the leg to the next waypoint begins, and where the aircraft was when the law last
    // looked (a leg flown from the climb-out begins there).
    glm::vec3 legStart_{0.0f};
    glm::vec3 enterPosition_{0.0f};
    float lowest_ = 0.0f;
    float touchdownSpeed_ = 0.0f;
    float touchdownAlong_ = 0.0f;
    float stopDistance_ = 0.0f;
    // Where along the landing runway the wheels should meet it and where they should stop.
    float aimAlong_ = 0.0f;
    float stopAlong_ = 0.0f;
    float zoneEndAlong_ = 0.0f;
    // Whether the approach has given up on the fix and is turning onto the centreline.
    bool onLine_ = false;
    AutopilotPid climb_{0.0f, 0.02f, -0.4f, 0.4f};
    AutopilotPid speed_{0.08f, 0.03f, 0.0f, 1.0f};
};

}  // namespace ws
