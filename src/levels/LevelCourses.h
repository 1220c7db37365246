#pragma once

#include <span>

#include "levels/LevelCourse.h"

namespace ws {

// The course of `level` (1..20); anything outside that range is a caller's fault.
const LevelCourse& levelCourse(int level);

// The courses of a block of five levels, in level order; levelCourse() is the way in.
std::span<const LevelCourse> coursesOfLevels1To5();
std::span<const LevelCourse> coursesOfLevels6To10();
std::span<const LevelCourse> coursesOfLevels11To15();
std::span<const LevelCourse> coursesOfLevels16To20();

}  // namespace ws
