#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace ws {

// A level's course as a pilot reads it: where to take off, the zones to fly through in order,
// the heights not to sink below, what not to fly into, and where to land and stop. Plain data in
// world coordinates, so a level's own table converts into it field by field.
struct FlightPlan {
    // A strip to roll on. The threshold is the near end on the centreline, at the height of the
    // runway surface; the strip runs `length` metres along `headingDegrees` (0 = +z, 90 = +x).
    struct Runway {
        glm::vec3 threshold{0.0f};
        float headingDegrees = 0.0f;
        float length = 1000.0f;
    };

    // A zone to pass through: the aircraft counts as in it within `radius` of `position`.
    // `minAltitude` is the lowest world height allowed on the leg that ends here.
    struct Waypoint {
        glm::vec3 position{0.0f};
        float radius = 20.0f;
        float minAltitude = 0.0f;
    };

    // An axis-aligned box in world coordinates.
    struct Box {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
    };

    Runway takeoff;
    std::vector<Waypoint> waypoints;
    // Lowest world height allowed anywhere between climb-out and the approach.
    float cruiseFloor = 0.0f;
    // Volumes to stay above, such as low-altitude zones.
    std::vector<Box> lowAltitudeZones;
    // Volumes never to touch.
    std::vector<Box> obstacles;
    // Openings to fly through beneath something solid (a bridge's span, from the ground up to
    // its deck). A waypoint inside one is reached under the deck, between what holds it up:
    // the obstacles that touch the opening are neither climbed over nor flown round on the way.
    std::vector<Box> underpasses;
    // Where the approach slows down; the aircraft is at approach speed before it gets there.
    Box slowDown;
    Runway landing;
    // Where the aircraft must come to a stop on the landing runway and stay.
    Box landingZone;
};

}  // namespace ws
