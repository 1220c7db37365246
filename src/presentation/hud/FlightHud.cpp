/*
 * Gathers one HudReadout from the level scene and turns its enum values into words.
 * FlightHud::read finds the controller, the flown aircraft and the picked level's marker group,
 * and returns a default readout when one of them is absent. It copies the flight figures first,
 * because readTarget and readFailure work from the position, heading and height already in the
 * readout. Nothing is kept between calls, so skipped waypoints and the cause of a failure are
 * worked out anew each time.
 */
#include "presentation/hud/FlightHud.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include <glm/trigonometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/flight/Aircraft.h"
#include "engine/flight/Autopilot.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/Gamemanagermain.h"
#include "levels/LevelCourses.h"
#include "progress/Levelsslection.h"
#include "shared/LevelNumber.h"
#include "zones/trigerlevelcomplte.h"
#include "zones/trigerlowalitude.h"
#include "zones/triggerrrrrrtetttstt.h"

namespace ws {

namespace {

// Ditching means coming down onto the water, not flying over it.
constexpr float kDitchHeight = 3.0f;
// The aircraft's nose meets the shore before its centre does.
constexpr float kDitchMargin = 10.0f;

// fmod keeps the sign of its input, so negative angles need a full turn added: 370 gives 10, and
// -30 gives 330.
float wrapDegrees(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

glm::vec3 vec(const LevelCourse::Point& p) {
    return {p.x, p.y, p.z};
}

// The margin widens the box on each side: a box 100 wide centred on 0 reaches 60 with a margin of
// 10. Without withHeight only the footprint counts.
bool inside(const LevelCourse::Box& box, const glm::vec3& p, bool withHeight, float margin = 0.0f) {
    const auto within = [margin](float v, float centre, float size) {
        return std::abs(v - centre) <= size * 0.5f + margin;
    };
    return within(p.x, box.centre.x, box.size.x) && within(p.z, box.centre.z, box.size.z) &&
           (!withHeight || within(p.y, box.centre.y, box.size.y));
}

// Planeone is asked before planetwo. An inactive plane, or an active one without an Aircraft, is
// passed over, and null tells read that nobody is flying.
const Aircraft* flownAircraft(const Gamemanagermain& gm) {
    for (const SceneObject* plane : {gm.planeone.get(), gm.planetwo.get()}) {
        if (plane != nullptr && plane->activeInHierarchy()) {
            if (const Aircraft* aircraft = plane->get<Aircraft>()) {
                return aircraft;
            }
        }
    }
    return nullptr;
}

// The marker's colour is the record of a waypoint flown through, compared exactly with kGreen. A
// missing marker or sprite counts as not hit.
bool waypointHit(const SceneObject* marker) {
    const SpriteRenderer* sprite = marker != nullptr ? marker->get<SpriteRenderer>() : nullptr;
    return sprite != nullptr && sprite->color == triggerrrrrrtetttstt::kGreen;
}

// The number N of a child named "waypointN" (as "%d" writes it), else 0.
int waypointNumber(std::string_view name) {
    constexpr std::string_view kPrefix = "waypoint";
    // "%d" writes no leading zero, so "waypoint07" is refused here, as is a bare "waypoint".
    if (!name.starts_with(kPrefix) || name.size() == kPrefix.size() ||
        name[kPrefix.size()] == '0') {
        return 0;
    }
    int number = 0;
    const char* end = name.data() + name.size();
    const auto [ptr, error] = std::from_chars(name.data() + kPrefix.size(), end, number);
    // Digits must run to the end of the name: "waypoint12" gives 12, while "waypoint3b" or a
    // number too large for int gives 0.
    return error == std::errc() && ptr == end ? number : 0;
}

void readTarget(const LevelCourse& course, const SceneObject& group, HudReadout& out) {
    out.waypointCount = static_cast<int>(course.waypoints.size());
    // Each marker is the first child of its name, found in one pass over the group: the window
    // asks every frame, and a group holds many children.
    std::array<const SceneObject*, 64> markers{};
    for (const SceneObject* child : group.children()) {
        const int n = waypointNumber(child->name());
        // The lower bound keeps out the 0 that other names yield, which would index before the
        // array. Numbers above 64 are left to the lookup by name below.
        if (n >= 1 && n <= static_cast<int>(markers.size()) && !markers[n - 1]) {
            markers[static_cast<std::size_t>(n - 1)] = child;
        }
    }
    // The next waypoint is the first after the last one flown through; any left behind it count
    // as skipped.
    int lastHit = 0;
    for (int i = 1; i <= out.waypointCount; ++i) {
        const std::size_t at = static_cast<std::size_t>(i - 1);
        const SceneObject* marker =
            at < markers.size() ? markers[at] : group.child("waypoint" + std::to_string(i));
        if (waypointHit(marker)) {
            lastHit = i;
            ++out.waypointsHit;
        }
    }
    // With five waypoints and markers 1 and 3 hit, lastHit is 3 and waypointsHit 2, so waypoint 4
    // is next, at index 3 of the course. Once the last one is hit, or when the course has none,
    // the runway is the target, even if earlier ones were skipped.
    if (lastHit < out.waypointCount) {
        out.target = HudReadout::Target::Waypoint;
        out.waypoint = lastHit + 1;
        out.targetPosition = vec(course.waypoints[static_cast<std::size_t>(lastHit)]);
    } else {
        out.target = HudReadout::Target::Runway;
        out.targetPosition = vec(course.touchdown());
    }
    const glm::vec3 d = out.targetPosition - out.position;
    out.nextDistance = std::sqrt(d.x * d.x + d.z * d.z);
    out.nextHeight = d.y;
    out.nextBearing = FlightHud::bearing(out.position, out.targetPosition);
    // Shifting by 180 before wrapping and back afterwards picks the shorter way round. Bearing 10
    // on heading 350 gives -160, wrapped to 200, so 20 to the right; a plain difference would say
    // -340.
    out.nextTurn = wrapDegrees(out.nextBearing - out.heading + 180.0f) - 180.0f;
    const float off = std::abs(out.nextTurn);
    // Both limits are strict, so a target exactly 5 or 135 degrees off still counts as left or
    // right.
    out.steer = off < FlightHud::kAheadDegrees    ? HudReadout::Steer::Ahead
                : off > FlightHud::kBehindDegrees ? HudReadout::Steer::Behind
                : out.nextTurn < 0.0f             ? HudReadout::Steer::Left
                                                  : HudReadout::Steer::Right;
    out.runwayHeading = course.arrivalHeadingDegrees();
}

// Works the cause out from the state left behind, so the order of the checks decides when several
// apply: too low, then time up, then ditched, with crashed as the remainder. Needs the height and
// position already in the readout.
HudReadout::Failure readFailure(const Gamemanagermain& gm, const LevelCourse& course,
                                const SceneObject& group, const HudReadout& out) {
    if (gm.levelfailpanel == nullptr || !gm.levelfailpanel->activeSelf()) {
        return HudReadout::Failure::None;
    }
    bool tooLow = false;
    for (const SceneObject* child : group.children()) {
        if (const auto* low = child->get<trigerlowalitude>();
            low != nullptr && low->timeralitude > 30.0f) {
            tooLow = true;
        }
    }
    if (tooLow) {
        return HudReadout::Failure::TooLow;
    }
    if (gm.timermain <= 0.0f) {
        return HudReadout::Failure::TimeUp;
    }
    // Low height alone would also match a crash on land, so the position must lie over a water
    // area or the open sea as well.
    if (out.height < kDitchHeight) {
        for (const LevelCourse::LowArea& area : course.lowAltitude) {
            if (area.surface == LevelCourse::Surface::Water &&
                inside(area.box, out.position, false, kDitchMargin)) {
                return HudReadout::Failure::Ditched;
            }
        }
        if (course.overOpenSea(out.position.x, out.position.z, kDitchMargin)) {
            return HudReadout::Failure::Ditched;
        }
    }
    return HudReadout::Failure::Crashed;
}

}  // namespace

// East goes in as atan2's first argument, which makes 0 north and turns clockwise: a target due
// east gives 90, one due west -90, wrapped to 270.
float FlightHud::bearing(const glm::vec3& from, const glm::vec3& to) {
    return wrapDegrees(glm::degrees(std::atan2(to.x - from.x, to.z - from.z)));
}

std::string_view FlightHud::steerText(HudReadout::Steer steer) {
    switch (steer) {
        case HudReadout::Steer::Ahead:
            return "ahead";
        case HudReadout::Steer::Left:
            return "left";
        case HudReadout::Steer::Right:
            return "right";
        case HudReadout::Steer::Behind:
            return "behind";
    }
    return "";
}

std::string_view FlightHud::failureText(HudReadout::Failure failure) {
    switch (failure) {
        case HudReadout::Failure::Crashed:
            return "crashed";
        case HudReadout::Failure::Ditched:
            return "ditched";
        case HudReadout::Failure::TooLow:
            return "too low too long";
        case HudReadout::Failure::TimeUp:
            return "time up";
        case HudReadout::Failure::None:
            break;
    }
    return "";
}

HudReadout FlightHud::read(const Scene& scene) {
    HudReadout out;
    // The level scene's one controller, known without a walk through its thousands of objects;
    // any other scene is looked through.
    const Gamemanagermain* gm = Gamemanagermain::Instance();
    // The shared instance may belong to another scene or be inactive. The walk then takes the
    // first controller found on an active object.
    if (gm == nullptr || &gm->object().scene() != &scene || !gm->object().activeInHierarchy()) {
        gm = nullptr;
        scene.forEach([&](const SceneObject& object) {
            if (gm == nullptr && object.activeInHierarchy()) {
                gm = object.get<Gamemanagermain>();
            }
        });
    }
    const int level = Levelsslection::LevelSelected;
    // LevelSelected is 0 until a level is picked, so the range is checked before it is used to
    // look up a group or a course.
    if (gm == nullptr || level < levels::kFirst || level > levels::kLast) {
        return out;
    }
    const Aircraft* aircraft = flownAircraft(*gm);
    const SceneObject* group = gm->levelGroup(level);
    if (aircraft == nullptr || group == nullptr) {
        return out;
    }
    const FlightModel& model = aircraft->model();
    out.flying = true;
    out.airspeed = model.airspeed();
    // Clamped so that the gauge never shows a height below zero.
    out.height = std::max(0.0f, model.altitudeAboveGround());
    out.verticalSpeed = model.verticalSpeed();
    out.heading = wrapDegrees(model.headingDegrees());
    out.pitch = model.pitchDegrees();
    out.bank = model.bankDegrees();
    out.throttle = aircraft->inputs().throttle;
    out.onGround = model.state().onGround;
    const Autopilot* pilot = aircraft->object().get<Autopilot>();
    out.autopilot = pilot != nullptr && pilot->enabled() && pilot->engaged;
    out.position = model.state().position;
    out.stallSpeed = model.airframe().stallSpeed;
    // Suppressed on the ground, where a slow aircraft is normal. With a stall speed of 50 the
    // warning lights below 54.
    out.stallWarning = !out.onGround && out.airspeed < out.stallSpeed + kStallMargin;
    out.rotateSpeed = model.airframe().rotateSpeed();
    out.rotateNow = out.onGround && out.airspeed >= out.rotateSpeed;

    const LevelCourse& course = levelCourse(level);
    readTarget(course, *group, out);
    if (const SceneObject* zone = group->child("trigerlevelcomplte")) {
        if (const auto* landing = zone->get<trigerlevelcomplte>()) {
            // The seconds left come from the clamped progress, so they can't go negative: a
            // quarter of the hold done leaves three quarters of kStaySeconds. Without the zone
            // both values stay 0.
            out.holdProgress =
                std::clamp(landing->timerlvlcomp / trigerlevelcomplte::kStaySeconds, 0.0f, 1.0f);
            out.holdSecondsLeft = (1.0f - out.holdProgress) * trigerlevelcomplte::kStaySeconds;
        }
    }
    // Unlike the ditching test, height counts here and there is no margin, so flying over the zone
    // above its box is not being in it.
    out.inLandingZone = inside(course.landingZone(), out.position, true);
    out.failure = readFailure(*gm, course, *group, out);
    return out;
}

}  // namespace ws
