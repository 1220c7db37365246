#pragma once

#include <array>
#include <string_view>

#include "shared/LevelNumber.h"

namespace ws {

// Which aircraft, with its camera, a level is flown with: pair one is planeone and camraone,
// pair two planetwo and camratwo.
enum class AircraftPair { One, Two };

// What a level designer sets for one level, beside its course (levelCourse(), in the
// CoursesOfLevels files here): its countdown in whole seconds, the aircraft pair it is flown
// with, and the name of its group in the level scene, which is also the controller's field.
struct LevelRow {
    float seconds;
    AircraftPair pair;
    std::string_view group;
};

namespace levels {

// The level table, level 1 first: the one place these facts are written.
inline constexpr std::array<LevelRow, kCount> kTable{{
    {130.0f, AircraftPair::One, "leveloneobjects"},
    {130.0f, AircraftPair::One, "leveltwoobjects"},
    {180.0f, AircraftPair::One, "levelthreeobjects"},
    {180.0f, AircraftPair::One, "levelfourobjects"},
    {280.0f, AircraftPair::One, "levelfiveobjects"},
    {230.0f, AircraftPair::One, "levelssixobjects"},
    {200.0f, AircraftPair::One, "levelssevenobjects"},
    {200.0f, AircraftPair::Two, "levelseightobjects"},
    {180.0f, AircraftPair::Two, "levelsnineobjects"},
    {250.0f, AircraftPair::Two, "levelstenobjects"},
    {180.0f, AircraftPair::One, "levelselevenobjects"},
    {210.0f, AircraftPair::Two, "levelstwelveobjects"},
    {210.0f, AircraftPair::One, "levelsthirteenobjects"},
    {210.0f, AircraftPair::One, "levelsfourteenobjects"},
    {210.0f, AircraftPair::One, "levelsfifteenobjects"},
    {210.0f, AircraftPair::One, "levelssixteenobjects"},
    {210.0f, AircraftPair::One, "levelsseventeenobjects"},
    {210.0f, AircraftPair::One, "levelseightteenobjects"},
    {210.0f, AircraftPair::One, "levelsnineteenobjects"},
    {210.0f, AircraftPair::One, "levelstwentyteenobjects"},
}};

// The row of level 1..20.
constexpr const LevelRow& row(int level) {
    return kTable[static_cast<std::size_t>(level - kFirst)];
}

// The row of the level picked (Levelsslection::LevelSelected), nullptr when none was (0) or the
// number is no level: then the level scene is played as it was authored.
constexpr const LevelRow* picked(int level) {
    return isLevel(level) ? &row(level) : nullptr;
}

}  // namespace levels
}  // namespace ws
