#pragma once

#include "engine/flight/FlightPlan.h"
#include "levels/LevelCourse.h"

namespace ws {

// A level's course as the autopilot reads it: the shared departure runway, the course's markers
// as waypoints to pass through, its obstacles and low-altitude areas as volumes to keep clear of,
// and the arrival runway with the zone the aircraft must come to rest in.
FlightPlan coursePlan(const LevelCourse& course);

}  // namespace ws
