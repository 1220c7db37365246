/*
 * Finds a level's course among four blocks of five and strings its points into one flight path.
 */
#include "levels/LevelCourses.h"

#include <array>

#include "shared/LevelNumber.h"

namespace ws {

const LevelCourse& levelCourse(int level) {
    static const std::array<std::span<const LevelCourse>, 4> blocks{
        coursesOfLevels1To5(), coursesOfLevels6To10(), coursesOfLevels11To15(),
        coursesOfLevels16To20()};
    // Level 7 gives index 6, so block 1, entry 1. Nothing is checked here, so the level must
    // already be in range.
    const int index = level - levels::kFirst;
    return blocks[static_cast<std::size_t>(index / 5)][static_cast<std::size_t>(index % 5)];
}

std::vector<LevelCourse::Point> LevelCourse::flightPath() const {
    std::vector<Point> path{kParking, kLiftOff, kClimbOut, kHintZone.centre};
    path.insert(path.end(), waypoints.begin(), waypoints.end());
    path.push_back(touchdown());
    path.push_back(stopPoint());
    return path;
}

}  // namespace ws
