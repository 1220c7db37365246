#pragma once

#include <glm/vec3.hpp>

namespace ws {

// What the pilot's instruments show at one moment: plain numbers worked out from the level scene,
// the same for the window's HUD and the scenario runner's hud.* values.
struct HudReadout {
    // Where the pointer to the next target points.
    enum class Target { None, Waypoint, Runway };
    // Why the level-failed panel is up.
    enum class Failure { None, Crashed, Ditched, TooLow, TimeUp };

    // False outside a level (menus, no aircraft): every other member keeps its default.
    bool flying = false;
    float airspeed = 0.0f;       // m/s
    float height = 0.0f;         // m of the wheels above the ground beneath
    float verticalSpeed = 0.0f;  // m/s, climbing positive
    float heading = 0.0f;        // compass degrees 0..360, 0 north (+z), 90 east (+x)
    float pitch = 0.0f;          // degrees of the nose above the horizon
    float bank = 0.0f;           // degrees of the right wing below the horizon
    float throttle = 0.0f;       // 0..1 of the lever
    bool onGround = false;
    // The autopilot has the controls.
    bool autopilot = false;
    // Airborne and slow enough that the wing is about to give up.
    bool stallWarning = false;
    float stallSpeed = 0.0f;
    // The speed to pull back at on the take-off roll, and whether the wheels roll at least that
    // fast (the gauge's cue).
    float rotateSpeed = 0.0f;
    bool rotateNow = false;
    glm::vec3 position{0.0f};

    Target target = Target::None;
    int waypoint = 0;  // 1-based number of the next waypoint, 0 when the runway is next
    int waypointCount = 0;
    int waypointsHit = 0;
    glm::vec3 targetPosition{0.0f};
    float nextDistance = 0.0f;  // m, over the ground
    float nextHeight = 0.0f;    // m the target lies above the aircraft (below: negative)
    float nextBearing = 0.0f;   // compass degrees from the aircraft to the target
    // Turn from the current heading to the bearing, -180..180, right positive.
    float nextTurn = 0.0f;
    // Which way the target lies: within a few degrees of the nose, to one side, or so far round
    // that it is behind.
    enum class Steer { Ahead, Left, Right, Behind };
    Steer steer = Steer::Ahead;
    // Compass heading of the landing on the arrival runway.
    float runwayHeading = 0.0f;

    // The landing zone's own counter toward completion, 0..1, and whether the aircraft is in it.
    float holdProgress = 0.0f;
    bool inLandingZone = false;
    // Seconds of the hold still to go (the whole hold until it has begun).
    float holdSecondsLeft = 0.0f;

    Failure failure = Failure::None;
};

}  // namespace ws
