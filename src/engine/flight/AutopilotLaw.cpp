#include "engine/flight/AutopilotLaw.h"
#include "engine/flight/FlightMath.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace ws {

namespace {

constexpr float kGravity = 9.81f;

// Speeds, m/s. Rotation comes a little above the lift-off speed so the wheels leave cleanly;
// the final approach is slow enough to stop short but well clear of the stall.
constexpr float kRotateSpeed = 30.0f;
constexpr float kClimbSpeed = 36.0f;
constexpr float kCruiseSpeed = 42.0f;
constexpr float kDashSpeed = 46.0f;
constexpr float kOpenError = 15.0f;      // degrees off the course
constexpr float kOpenDistance = 450.0f;  // m to the waypoint
constexpr float kApproachSpeed = 36.0f;
constexpr float kFinalSpeed = 32.0f;
constexpr float kStopped = 0.2f;

// Vertical limits, m/s: about what full throttle gives at cruise speed, and a descent the
// engine can still arrest.
constexpr float kMaxClimb = 4.5f;
constexpr float kMaxSink = 5.0f;
constexpr float kAltitudeGain = 0.25f;  // per second: climb asked per metre of height error
constexpr float kClimbGain = 0.8f;      // per second: vertical acceleration per m/s of error

constexpr float kMaxBank = glm::radians(45.0f);
constexpr float kTurnGain = 0.5f;    // per second: turn rate asked per radian of course error
constexpr float kBankGain = 1.2f;    // stick per radian of bank error
constexpr float kSteerGain = 0.05f;  // nose-wheel stick per degree of course error
constexpr float kTurnWidening = 1.35f;

// Heights, m. The margins cover the sag of a turn and the overshoot of a level-off.
constexpr float kClimbOutHeight = 25.0f;
constexpr float kMinHeightAboveGround = 10.0f;
constexpr float kFloorMargin = 8.0f;
constexpr float kObstacleMargin = 15.0f;
constexpr float kObstacleReach = 40.0f;  // horizontal clearance kept around obstacles
// An obstacle the climb cannot top by the time it is reached is flown round, this far clear of
// the reach; the gradient is a little under what a full-throttle climb at cruise speed gives.
constexpr float kDetourMargin = 25.0f;
constexpr float kClimbGradient = 0.08f;
constexpr int kMaxDetours = 4;
constexpr float kSideSure = 10.0f;  // m off the track: the obstacle is clearly on one side
constexpr float kDetourReach = 40.0f;
constexpr float kLookAhead = 250.0f;  // m along the nose checked for obstacles
// A waypoint passed this close that falls behind by the margin is missed; circling back for it
// costs more time than a level can spare, so the flight goes on to the next one.
constexpr float kMissRadius = 300.0f;
constexpr float kMissMargin = 60.0f;
constexpr float kLegCapture = 120.0f;  // m: how far off a leg the aircraft heads straight at it

// The landing: a 4 degree glide path, no higher than kTopOfGlide, joined from a fix far enough
// out to turn onto the centreline from any side, a flare from 3 m, and a touchdown aimed far
// enough before the stop point for the brakes to do the rest.
constexpr float kGlide = glm::radians(AutopilotLaw::kGlideDegrees);
constexpr float kTopOfGlide = 60.0f;
constexpr float kFixDistance = 1300.0f;
constexpr float kLineDistance = 1100.0f;    // closer to the aim point than this, go to the fix
constexpr float kCaptureDistance = 500.0f;  // the latest the final approach may begin
constexpr float kJoinMargin = 200.0f;       // m before the capture point, to settle on the line
constexpr float kJoinError = 50.0f;         // degrees off the runway heading
constexpr float kJoinOffset = 200.0f;       // m off the centreline
constexpr float kFlareHeight = 3.0f;
constexpr float kTouchdownToStop = 200.0f;
constexpr float kMinAim = 30.0f;
constexpr float kBrakeDecel = 5.0f;  // m/s^2, a little under what the brakes give
constexpr float kGoAroundHeight = 40.0f;

float wrap180(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f) {
        degrees += 360.0f;
    }
    return degrees - 180.0f;
}

glm::vec3 along(float headingDegrees) {
    const float h = glm::radians(headingDegrees);
    return {flightmath::sin(h), 0.0f, flightmath::cos(h)};
}

float bearing(const glm::vec3& from, const glm::vec3& to) {
    return glm::degrees(flightmath::atan2(to.x - from.x, to.z - from.z));
}

float flatDistance(const glm::vec3& a, const glm::vec3& b) {
    return flightmath::hypot(b.x - a.x, b.z - a.z);
}

// Whether the ground track from `a` to `b` comes within `reach` of the box's footprint.
bool crosses(const glm::vec3& a, const glm::vec3& b, const FlightPlan::Box& box, float reach) {
    float enter = 0.0f;
    float leave = 1.0f;
    const float start[2] = {a.x, a.z};
    const float delta[2] = {b.x - a.x, b.z - a.z};
    const float low[2] = {box.min.x - reach, box.min.z - reach};
    const float high[2] = {box.max.x + reach, box.max.z + reach};
    for (int i = 0; i < 2; ++i) {
        if (std::abs(delta[i]) < 1e-6f) {
            if (start[i] < low[i] || start[i] > high[i]) {
                return false;
            }
            continue;
        }
        float t0 = (low[i] - start[i]) / delta[i];
        float t1 = (high[i] - start[i]) / delta[i];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

// Whether the box floats high enough over the leg from `a` to `b` (a balloon) to pass beneath.
bool overhead(const glm::vec3& a, const glm::vec3& b, const FlightPlan::Box& box) {
    return box.min.y > std::max(a.y, b.y) + kObstacleMargin;
}

// Whether the box stands at or over the opening, as a bridge's deck and pylons do.
bool frames(const FlightPlan::Box& box, const FlightPlan::Box* gate) {
    constexpr float kTouch = 1.0f;
    return gate != nullptr && box.min.x <= gate->max.x + kTouch &&
           box.max.x >= gate->min.x - kTouch && box.min.z <= gate->max.z + kTouch &&
           box.max.z >= gate->min.z - kTouch;
}

float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

AutopilotLaw::AutopilotLaw(FlightPlan plan) : plan_(std::move(plan)) {}

void AutopilotLaw::reset(bool airborne) {
    next_ = 0;
    hit_ = 0;
    closest_ = 1e9f;
    lowest_ = 0.0f;
    touchdownSpeed_ = 0.0f;
    touchdownAlong_ = 0.0f;
    stopDistance_ = 0.0f;
    const FlightPlan::Box& zone = plan_.landingZone;
    stopAlong_ = landingAlong((zone.min + zone.max) * 0.5f);
    aimAlong_ = std::max(kMinAim, stopAlong_ - kTouchdownToStop);
    zoneEndAlong_ = stopAlong_;
    for (const float x : {zone.min.x, zone.max.x}) {
        for (const float z : {zone.min.z, zone.max.z}) {
            zoneEndAlong_ = std::max(zoneEndAlong_, landingAlong({x, 0.0f, z}));
        }
    }
    climb_.reset();
    speed_.reset();
    phase_ = AutopilotPhase::Idle;
    enter(airborne ? (plan_.waypoints.empty() ? AutopilotPhase::Approach : AutopilotPhase::Enroute)
                   : AutopilotPhase::TakeoffRoll);
}

void AutopilotLaw::enter(AutopilotPhase phase) {
    if (phase == AutopilotPhase::Enroute) {
        lowest_ = 1e9f;
        legStart_ = enterPosition_;
    }
    onLine_ = false;
    phase_ = phase;
}

FlightInputs AutopilotLaw::step(const FlightModel& model, float dt) {
    advance(model);
    const FlightState& state = model.state();
    const glm::vec3& position = state.position;
    switch (phase_) {
        case AutopilotPhase::Idle:
            return {};
        case AutopilotPhase::TakeoffRoll:
            return onRunway(model, plan_.takeoff, dt);
        case AutopilotPhase::Climb: {
            Guidance climb;
            climb.course = lineCourse(plan_.takeoff, position, 60.0f);
            climb.altitude = position.y + 100.0f;
            climb.speed = kClimbSpeed;
            climb.maxClimb = kMaxClimb;
            climb.maxSink = 0.0f;
            return fly(model, climb, dt);
        }
        case AutopilotPhase::Enroute:
            return fly(model, enroute(model), dt);
        case AutopilotPhase::Approach:
        case AutopilotPhase::Final:
        case AutopilotPhase::GoAround:
            return fly(model, approach(model), dt);
        case AutopilotPhase::Flare:
        case AutopilotPhase::Rollout:
            return onRunway(model, plan_.landing, dt);
        case AutopilotPhase::Stopped:
            return {0.0f, 0.0f, 0.0f, 0.0f, true};
    }
    return {};
}

void AutopilotLaw::advance(const FlightModel& model) {
    const FlightState& state = model.state();
    const glm::vec3& position = state.position;
    const float height = position.y - model.airframe().gearHeight - plan_.landing.threshold.y;
    const float runwayAlong = landingAlong(position);
    enterPosition_ = position;
    switch (phase_) {
        case AutopilotPhase::Idle:
        case AutopilotPhase::Stopped:
            return;
        case AutopilotPhase::TakeoffRoll:
            if (!state.onGround && model.altitudeAboveGround() > 0.5f) {
                enter(AutopilotPhase::Climb);
            }
            return;
        case AutopilotPhase::Climb:
            if (model.altitudeAboveGround() > kClimbOutHeight) {
                enter(plan_.waypoints.empty() ? AutopilotPhase::Approach : AutopilotPhase::Enroute);
            }
            return;
        case AutopilotPhase::Enroute: {
            lowest_ = std::min(lowest_, model.altitudeAboveGround());
            const FlightPlan::Waypoint& target = plan_.waypoints[static_cast<std::size_t>(next_)];
            const float across = flatDistance(position, target.position);
            closest_ = std::min(closest_, across);
            const bool hit = glm::length(position - target.position) <= target.radius;
            if (hit || (closest_ < kMissRadius && across > closest_ + kMissMargin)) {
                hit_ += hit ? 1 : 0;
                legStart_ = hit ? target.position : position;
                ++next_;
                closest_ = 1e9f;
                if (next_ >= static_cast<int>(plan_.waypoints.size())) {
                    enter(AutopilotPhase::Approach);
                }
            }
            return;
        }
        case AutopilotPhase::Approach: {
            // Once turning onto the centreline, keep at it: switching back to the fix each time
            // the turn swings the aircraft past it would circle for ever.
            const float error = wrap180(plan_.landing.headingDegrees - model.headingDegrees());
            // Already heading down the centreline from far enough out: join it where it is
            // rather than turning back for the fix.
            const bool joining = runwayAlong < aimAlong_ - kCaptureDistance - kJoinMargin &&
                                 std::abs(error) < kJoinError &&
                                 std::abs(crossTrack(plan_.landing, position)) < kJoinOffset;
            onLine_ = onLine_ || joining || runwayAlong < aimAlong_ - kLineDistance;
            if (runwayAlong < aimAlong_ - kCaptureDistance) {
                if (std::abs(crossTrack(plan_.landing, position)) < 30.0f &&
                    std::abs(error) < 20.0f) {
                    enter(AutopilotPhase::Final);
                }
            } else if (onLine_) {
                enter(AutopilotPhase::GoAround);
            }
            return;
        }
        case AutopilotPhase::Final:
            if (height < kFlareHeight) {
                enter(AutopilotPhase::Flare);
            } else if ((height < 20.0f && std::abs(crossTrack(plan_.landing, position)) > 15.0f) ||
                       tooLongToStop(model)) {
                enter(AutopilotPhase::GoAround);
            }
            return;
        case AutopilotPhase::Flare:
            if (state.onGround) {
                touchdownSpeed_ = model.airspeed();
                touchdownAlong_ = runwayAlong;
                enter(AutopilotPhase::Rollout);
            } else if (tooLongToStop(model)) {
                enter(AutopilotPhase::GoAround);
            }
            return;
        case AutopilotPhase::Rollout:
            if (state.onGround && model.airspeed() < kStopped) {
                stopDistance_ = runwayAlong - touchdownAlong_;
                enter(AutopilotPhase::Stopped);
            }
            return;
        case AutopilotPhase::GoAround:
            if (height > kGoAroundHeight) {
                enter(AutopilotPhase::Approach);
            }
            return;
    }
}

AutopilotLaw::Guidance AutopilotLaw::enroute(const FlightModel& model) const {
    const glm::vec3& position = model.state().position;
    const FlightPlan::Waypoint& target = plan_.waypoints[static_cast<std::size_t>(next_)];
    const FlightPlan::Box* gate = underpassAt(target.position);
    const glm::vec3 aim = detour(model, target.position, gate);
    Guidance g;
    // Round an obstacle by the shortest turn: flying on to turn wide would meet it.
    g.course = aim == target.position ? legCourse(model, target.position) : bearing(position, aim);
    g.altitude = std::max({target.position.y, target.minAltitude + kFloorMargin,
                           plan_.cruiseFloor + kFloorMargin, clearance(position, aim, gate)});
    if (gate != nullptr) {
        // Under the deck, whatever else the leg would climb for.
        g.altitude = std::min(g.altitude, gate->max.y - kObstacleMargin);
    }
    // Fast on the open stretches of a leg, back at cruise speed for the turn at its end.
    const bool open = std::abs(wrap180(g.course - model.headingDegrees())) < kOpenError &&
                      flatDistance(position, target.position) > kOpenDistance;
    g.speed = open ? kDashSpeed : kCruiseSpeed;

    g.maxClimb = kMaxClimb;
    g.maxSink = kMaxSink;
    return g;
}

AutopilotLaw::Guidance AutopilotLaw::approach(const FlightModel& model) const {
    const FlightPlan::Runway& runway = plan_.landing;
    const glm::vec3& position = model.state().position;
    const float runwayAlong = landingAlong(position);
    const float wheels = runway.threshold.y + model.airframe().gearHeight;
    const float fixAlong = aimAlong_ - kFixDistance;
    const glm::vec3 fix = runway.threshold + along(runway.headingDegrees) * fixAlong;
    Guidance g;
    g.maxClimb = kMaxClimb;
    g.maxSink = kMaxSink;
    if (phase_ == AutopilotPhase::GoAround) {
        g.course = lineCourse(runway, position, 80.0f);
        g.altitude = wheels + kGoAroundHeight + 20.0f;
        g.speed = kClimbSpeed;
        return g;
    }
    const auto glideAt = [&](float distance) {
        return wheels + std::min(kTopOfGlide, (aimAlong_ - distance) * flightmath::tan(kGlide));
    };
    if (phase_ == AutopilotPhase::Final) {
        const glm::vec3& v = model.state().velocity;
        g.course = lineCourse(runway, position, 80.0f);
        g.altitude = glideAt(runwayAlong);
        g.climbFeed = g.altitude < wheels + kTopOfGlide
                          ? -flightmath::hypot(v.x, v.z) * flightmath::tan(kGlide)
                          : 0.0f;
        g.speed = kFinalSpeed;
        g.maxSink = 4.0f;
        return g;
    }
    // Until established, hold the height the glide path has where it is joined at the latest.
    g.altitude = glideAt(std::clamp(runwayAlong, fixAlong, aimAlong_ - kCaptureDistance));
    g.course = onLine_ ? lineCourse(runway, position, 150.0f) : pursue(model, detour(model, fix));
    g.altitude = std::max({g.altitude, clearance(position, fix), plan_.cruiseFloor + kFloorMargin});
    g.speed = kApproachSpeed;
    return g;
}

float AutopilotLaw::legCourse(const FlightModel& model, const glm::vec3& target) const {
    const glm::vec3& position = model.state().position;
    const float length = flatDistance(legStart_, target);
    const glm::vec3 rel = position - legStart_;
    const glm::vec3 dir = length > 1.0f ? (target - legStart_) / length : glm::vec3(0.0f);
    const float along = rel.x * dir.x + rel.z * dir.z;
    // Close in, or not on the leg at all: straight for the waypoint.
    if (length < kLegCapture || along > length - kLegCapture || along < -kLegCapture) {
        return pursue(model, target);
    }
    // Along the leg from the waypoint before, so each waypoint is met heading down its leg and
    // the turn onto the next leg is only as sharp as the course itself.
    const float cross = rel.x * dir.z - rel.z * dir.x;
    const float legHeading = glm::degrees(flightmath::atan2(dir.x, dir.z));
    return legHeading - 90.0f * glm::two_over_pi<float>() * flightmath::atan(cross / kLegCapture);
}

float AutopilotLaw::pursue(const FlightModel& model, const glm::vec3& target) const {
    const glm::vec3& position = model.state().position;
    const float course = bearing(position, target);
    const float heading = model.headingDegrees();
    const float error = wrap180(course - heading);
    if (std::abs(error) < 30.0f) {
        return course;
    }
    // Chasing a point inside the turning circle only circles it; fly on until it is outside.
    const float speed = model.airspeed();
    // The turn actually flown is wider than a steady bank at the limit gives: the roll takes
    // time and the bank sags below the limit. Judge the circle by the turn as flown.
    const float radius = kTurnWidening * speed * speed / (kGravity * flightmath::tan(kMaxBank));
    const glm::vec3 centre = position + along(heading + (error > 0.0f ? 90.0f : -90.0f)) * radius;
    return flatDistance(centre, target) < radius * 1.1f ? heading : course;
}

FlightInputs AutopilotLaw::fly(const FlightModel& model, const Guidance& guidance, float dt) {
    const FlightState& state = model.state();
    const float speed = model.airspeed();
    const float ground = state.groundHeight.value_or(0.0f);
    float altitude = guidance.altitude;
    if (phase_ == AutopilotPhase::Enroute || phase_ == AutopilotPhase::Approach) {
        altitude = std::max(altitude, ground + model.airframe().gearHeight + kMinHeightAboveGround);
    }
    // Short of speed, trade the climb for airspeed before the wing gives up.
    const float energy = std::clamp((speed - (kClimbSpeed - 8.0f)) / 6.0f, 0.0f, 1.0f);
    const float wanted =
        std::clamp(guidance.climbFeed + kAltitudeGain * (altitude - state.position.y),
                   -guidance.maxSink, guidance.maxClimb * energy);
    FlightInputs in;
    in.pitch = pitchFor(model, wanted, dt);
    in.roll = rollFor(model, guidance.course);
    in.throttle = speed_.update(guidance.speed - speed, 0.45f, dt);
    return in;
}

FlightInputs AutopilotLaw::onRunway(const FlightModel& model, const FlightPlan::Runway& runway,
                                    float dt) {
    const FlightState& state = model.state();
    const glm::vec3& position = state.position;
    const float speed = model.airspeed();
    const float course = lineCourse(runway, position, 15.0f);
    FlightInputs in;
    if (state.onGround) {
        in.yaw = std::clamp(kSteerGain * wrap180(course - model.headingDegrees()), -1.0f, 1.0f);
    }
    if (phase_ == AutopilotPhase::TakeoffRoll) {
        in.throttle = 1.0f;
        in.pitch = speed >= kRotateSpeed ? 0.7f : 0.0f;
        return in;
    }
    in.roll = rollFor(model, course);
    const float height = position.y - model.airframe().gearHeight - runway.threshold.y;
    if (!state.onGround) {
        // Flare, or a bounce: bleed off the sink rate and let the wheels find the runway.
        in.pitch = pitchFor(model, -std::clamp(0.4f * height + 0.4f, 0.6f, 2.0f), dt);
        return in;
    }
    in.pitch = -0.3f;
    const float remaining = stopAlong_ - landingAlong(position);
    in.brake = speed * speed / (2.0f * kBrakeDecel) >= remaining;
    return in;
}

float AutopilotLaw::pitchFor(const FlightModel& model, float wantedClimb, float dt) {
    const Airframe& airframe = model.airframe();
    const float speed = model.airspeed();
    if (speed < 1.0f) {
        return 0.0f;
    }
    const float climb = model.verticalSpeed();
    const float flightPath = flightmath::asin(std::clamp(climb / speed, -1.0f, 1.0f));
    const float bank = glm::radians(model.bankDegrees());
    const float level = std::max(0.5f, flightmath::cos(bank));
    // The lift that gives the wanted vertical acceleration, and the angle of attack for it.
    const float lift =
        (kGravity * flightmath::cos(flightPath) + kClimbGain * (wantedClimb - climb)) / level;
    const float stall = std::max(
        0.2f, smoothstep(airframe.stallSpeed - airframe.stallBand, airframe.stallSpeed, speed));
    const float coefficient = lift / (airframe.liftFactor * speed * speed * stall);
    const float alpha = std::clamp((coefficient - airframe.zeroAlphaLift) / airframe.liftSlope,
                                   -0.15f, 0.8f * airframe.criticalAlpha);
    // The nose must also turn with the flight path, or the angle of attack bleeds away.
    const float pathRate =
        (lift - kGravity * flightmath::cos(flightPath) * flightmath::cos(bank)) / speed;
    const float reach = std::min(speed, airframe.authoritySpeed) / airframe.authoritySpeed;
    const float authority = std::max(0.05f, reach * reach);
    const float hold =
        (pathRate / authority + airframe.pitchStability * (alpha - airframe.trimAlpha)) /
        airframe.maxPitchRate;
    const float chase = 1.0f * (alpha - model.angleOfAttack());
    return climb_.update(wantedClimb - climb, hold + chase, dt);
}

float AutopilotLaw::rollFor(const FlightModel& model, float course) const {
    const float error = glm::radians(wrap180(course - model.headingDegrees()));
    const float speed = std::max(model.airspeed(), 10.0f);
    const float rate = kTurnGain * error;
    const float bank = std::clamp(flightmath::atan(speed * rate / kGravity), -kMaxBank, kMaxBank);
    const float current = glm::radians(model.bankDegrees());
    return std::clamp(kBankGain * (bank - current), -1.0f, 1.0f);
}

float AutopilotLaw::clearance(const glm::vec3& from, const glm::vec3& to,
                              const FlightPlan::Box* gate) const {
    float floor = -1e9f;
    for (const FlightPlan::Box& box : plan_.obstacles) {
        if (!frames(box, gate) && !overhead(from, to, box) &&
            crosses(from, to, box, kObstacleReach)) {
            floor = std::max(floor, box.max.y + kObstacleMargin);
        }
    }
    for (const FlightPlan::Box& box : plan_.lowAltitudeZones) {
        if (crosses(from, to, box, kObstacleReach)) {
            floor = std::max(floor, box.max.y + kFloorMargin);
        }
    }
    return floor;
}

const FlightPlan::Box* AutopilotLaw::blocking(const glm::vec3& from, const glm::vec3& to,
                                              const FlightPlan::Box* gate) const {
    const FlightPlan::Box* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const FlightPlan::Box& box : plan_.obstacles) {
        if (frames(box, gate) || overhead(from, to, box) || !crosses(from, to, box, kDetourReach)) {
            continue;
        }
        const float distance = flatDistance(from, (box.min + box.max) * 0.5f);
        const bool clears = from.y + distance * kClimbGradient > box.max.y + kObstacleMargin;
        if (!clears && (!nearest || distance < nearestDistance)) {
            nearest = &box;
            nearestDistance = distance;
        }
    }
    return nearest;
}

const FlightPlan::Box* AutopilotLaw::underpassAt(const glm::vec3& point) const {
    for (const FlightPlan::Box& gate : plan_.underpasses) {
        if (point.x >= gate.min.x && point.x <= gate.max.x && point.z >= gate.min.z &&
            point.z <= gate.max.z) {
            return &gate;
        }
    }
    return nullptr;
}

glm::vec3 AutopilotLaw::detour(const FlightModel& model, const glm::vec3& to,
                               const FlightPlan::Box* gate) const {
    const glm::vec3& from = model.state().position;
    const float heading = model.headingDegrees();
    // Whatever lies dead ahead comes first, wherever the waypoint is.
    glm::vec3 ahead = from + along(heading) * kLookAhead;
    ahead.y = to.y;
    if (const FlightPlan::Box* box = blocking(from, ahead, gate)) {
        return around(from, ahead, *box, heading, to.y);
    }
    glm::vec3 aim = to;
    // Passing one obstacle may lead into the next; a few tries find a way through a cluster. An
    // obstacle already rounded stays rounded, or the aim would swing from side to side.
    std::array<const FlightPlan::Box*, kMaxDetours> rounded{};
    glm::vec3 first = to;
    for (int i = 0; i < kMaxDetours; ++i) {
        const FlightPlan::Box* box = blocking(from, aim, gate);
        if (!box) {
            return aim;
        }
        if (std::find(rounded.begin(), rounded.end(), box) != rounded.end()) {
            break;
        }
        rounded[static_cast<std::size_t>(i)] = box;
        aim = around(from, aim, *box, heading, to.y);
        if (i == 0) {
            first = aim;
        }
    }
    // No way through the cluster found: round the nearest obstacle and look again from there.
    return first;
}

glm::vec3 AutopilotLaw::around(const glm::vec3& from, const glm::vec3& aim,
                               const FlightPlan::Box& box, float heading, float height) const {
    const glm::vec3 centre = (box.min + box.max) * 0.5f;
    const float length = std::max(flatDistance(from, aim), 1.0f);
    const glm::vec3 track{(aim.x - from.x) / length, 0.0f, (aim.z - from.z) / length};
    const glm::vec3 right{track.z, 0.0f, -track.x};
    const float radius = 0.5f * flightmath::hypot(box.max.x - box.min.x, box.max.z - box.min.z);
    const float offset = radius + kDetourReach + kDetourMargin;
    const glm::vec3 base{centre.x, height, centre.z};
    const glm::vec3 onRight = base + right * offset;
    const glm::vec3 onLeft = base - right * offset;
    // Round the side the aircraft is already on, the shorter way; between the two, the side
    // that asks the smaller turn from where the nose points now.
    const float across = glm::dot(centre - from, right);
    if (std::abs(across) > kSideSure) {
        return across > 0.0f ? onLeft : onRight;
    }
    const float turnRight = std::abs(wrap180(bearing(from, onRight) - heading));
    const float turnLeft = std::abs(wrap180(bearing(from, onLeft) - heading));
    return turnRight <= turnLeft ? onRight : onLeft;
}

float AutopilotLaw::landingAlong(const glm::vec3& position) const {
    return glm::dot(position - plan_.landing.threshold, along(plan_.landing.headingDegrees));
}

bool AutopilotLaw::tooLongToStop(const FlightModel& model) const {
    const float speed = model.airspeed();
    const float needed = speed * speed / (2.0f * kBrakeDecel);
    return zoneEndAlong_ - landingAlong(model.state().position) < needed;
}

float AutopilotLaw::crossTrack(const FlightPlan::Runway& runway, const glm::vec3& position) const {
    return glm::dot(position - runway.threshold, along(runway.headingDegrees + 90.0f));
}

float AutopilotLaw::lineCourse(const FlightPlan::Runway& runway, const glm::vec3& position,
                               float capture) const {
    const float offset = crossTrack(runway, position);
    return runway.headingDegrees -
           90.0f * glm::two_over_pi<float>() * flightmath::atan(offset / capture);
}

}  // namespace ws
