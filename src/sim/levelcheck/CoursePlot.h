#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "levels/LevelCourse.h"

namespace ws::sim {

// A picture of a level's course and a flight along it, as an SVG drawing: from above (north
// up) the runways, low-altitude zones, obstacles, waypoint markers and the flown path; beneath
// it the flight from the side, height against distance flown, with whatever the path passed
// over or close by. The path is coloured by height, so a dip over a zone shows at a glance.
class CoursePlot {
  public:
    static std::string svg(const LevelCourse& course, const std::vector<glm::vec3>& path);
};

}  // namespace ws::sim
