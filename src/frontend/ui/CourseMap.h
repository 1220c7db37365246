#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "frontend/ui/UiListWriter.h"
#include "presentation/hud/HudReadout.h"

namespace ws {
struct LevelCourse;
}

namespace ws::frontend {

/// A small top-down map of the picked level's course as window items, north up: both runways,
/// the lakes and towns of the low-altitude areas, the obstacles, the waypoints in order (ticked
/// once flown through, the next one ringed) joined by the route, and the aircraft as an arrow
/// along its heading.
class CourseMap {
  public:
    /// Draws the map into the square at `corner` (reference space) of edge `size`.
    void add(const LevelCourse& course, const HudReadout& hud, glm::vec2 corner, float size,
             UiListWriter& out);

  private:
    std::array<char, 16> buffer_{};
};

}  // namespace ws::frontend
