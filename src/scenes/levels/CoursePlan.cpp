#include "scenes/levels/CoursePlan.h"

namespace ws {

namespace {

glm::vec3 vec(const LevelCourse::Point& p) {
    return {p.x, p.y, p.z};
}

FlightPlan::Box box(const LevelCourse::Box& b) {
    const glm::vec3 half = vec(b.size) * 0.5f;
    return {vec(b.centre) - half, vec(b.centre) + half};
}

}  // namespace

FlightPlan coursePlan(const LevelCourse& course) {
    FlightPlan plan;
    const FlightPlan::Box departure = box(LevelCourse::kDepartureRunway);
    plan.takeoff.threshold = {LevelCourse::kDepartureRunway.centre.x, departure.max.y,
                              departure.min.z};
    plan.takeoff.headingDegrees = 0.0f;
    plan.takeoff.length = departure.max.z - departure.min.z;

    // A marker senses a cube; the sphere inside it is what counts as passing through, so a
    // flight that meets the sphere always meets the cube.
    for (const LevelCourse::Point& p : course.waypoints) {
        plan.waypoints.push_back({vec(p), course.markerSize * 0.5f, 0.0f});
    }
    for (const LevelCourse::Obstacle& o : course.obstacles) {
        plan.obstacles.push_back(box(o.box));
    }
    // Bridges and ridges fail a level as obstacles do; islands and crosswind runways are scenery.
    for (const LevelCourse::Landmark& l : course.landmarks) {
        if (l.kind == LevelCourse::LandmarkKind::Bridge) {
            plan.obstacles.push_back(box(l.box));
            const FlightPlan::Box lowEnd = box(LevelCourse::pylon(l.box, 0));
            const FlightPlan::Box highEnd = box(LevelCourse::pylon(l.box, 1));
            plan.obstacles.push_back(lowEnd);
            plan.obstacles.push_back(highEnd);
            // Between the pylons, from the ground to the underside of the deck.
            const FlightPlan::Box deck = box(l.box);
            const bool eastWest = l.box.size.x >= l.box.size.z;
            FlightPlan::Box opening{{deck.min.x, 0.0f, deck.min.z},
                                    {deck.max.x, deck.min.y, deck.max.z}};
            if (eastWest) {
                opening.min.x = lowEnd.max.x;
                opening.max.x = highEnd.min.x;
            } else {
                opening.min.z = lowEnd.max.z;
                opening.max.z = highEnd.min.z;
            }
            plan.underpasses.push_back(opening);
        } else if (l.kind == LevelCourse::LandmarkKind::Ridge) {
            plan.obstacles.push_back(box(l.box));
        }
    }
    for (const LevelCourse::LowArea& a : course.lowAltitude) {
        plan.lowAltitudeZones.push_back(box(a.box));
    }

    plan.slowDown = box(course.slowDownZone());
    plan.landing.threshold = vec(course.arrival.threshold);
    plan.landing.headingDegrees = course.arrivalHeadingDegrees();
    plan.landing.length = course.arrival.length;
    plan.landingZone = box(course.landingZone());
    return plan;
}

}  // namespace ws
