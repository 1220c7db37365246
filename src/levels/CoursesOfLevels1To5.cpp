#include "levels/LevelCourses.h"

namespace ws {

namespace {

constexpr auto kTower = LevelCourse::ObstacleKind::Tower;
constexpr auto kHill = LevelCourse::ObstacleKind::Hill;
constexpr auto kBalloon = LevelCourse::ObstacleKind::Balloon;
constexpr auto kWater = LevelCourse::Surface::Water;
constexpr auto kCity = LevelCourse::Surface::City;
constexpr auto kBridge = LevelCourse::LandmarkKind::Bridge;
constexpr auto kIsland = LevelCourse::LandmarkKind::Island;
constexpr auto kCrosswind = LevelCourse::LandmarkKind::CrosswindRunway;
constexpr auto kDay = LevelCourse::Sky::Day;
constexpr auto kDusk = LevelCourse::Sky::Dusk;

// Level 1: straight out over the lake to the runway ahead; one tower and a hill well off the line.
namespace level1 {
constexpr LevelCourse::Point kWaypoints[] = {
    {0, 60, 1000},
};
constexpr LevelCourse::Obstacle kObstacles[] = {
    {kTower, {{155, 47.5, 805}, {16, 95, 16}}},
    {kHill, {{-235, 12.5, 895}, {160, 25, 160}}},
};
constexpr LevelCourse::LowArea kLowAltitude[] = {
    {kWater, {{0, 10, 1200}, {400, 20, 400}}},
};
constexpr LevelCourse::Runway kArrival{{0, 0, 2000}, LevelCourse::Heading::North, 700};
// The runway lies on an island at the far side of the lake, a second runway across it.
constexpr LevelCourse::Landmark kLandmarks[] = {
    {kIsland, {{0, -0.53f, 2350}, {360, 1, 1100}}},
    {kCrosswind, {{0, -0.52f, 2350}, {600, 1, 30}}},
};
}  // namespace level1

// Level 2: a jog to the right over the bay onto the east-west runway, where a second runway
// crosses the first.
namespace level2 {
constexpr LevelCourse::Point kWaypoints[] = {
    {120, 60, 1050},
    {350, 65, 1300},
};
constexpr LevelCourse::Obstacle kObstacles[] = {
    {kTower, {{185, 47.5, 780}, {16, 95, 16}}},
    {kHill, {{-95, 17.5, 1180}, {160, 35, 160}}},
    {kBalloon, {{170, 55, 915}, {14, 14, 14}}},
};
constexpr LevelCourse::LowArea kLowAltitude[] = {
    {kWater, {{135, 11.5, 1225}, {300, 23, 510}}},
};
constexpr LevelCourse::Runway kArrival{{1350, 0, 1300}, LevelCourse::Heading::East, 690};
constexpr LevelCourse::Landmark kLandmarks[] = {
    {kCrosswind, {{1695, -0.52f, 1300}, {30, 1, 600}}},
};
}  // namespace level2

// Level 3: a long sweep to the north-east over the lake, landing to the north.
namespace level3 {
constexpr LevelCourse::Point kWaypoints[] = {
    {300, 70, 1220},
    {820, 80, 1520},
    {1120, 80, 2040},
    {1120, 80, 2540},
};
constexpr LevelCourse::Obstacle kObstacles[] = {
    {kTower, {{230, 47.5, 810}, {16, 95, 16}}},
    {kHill, {{370, 22.5, 1515}, {160, 45, 160}}},
    {kBalloon, {{1000, 80, 1660}, {14, 14, 14}}},
    {kTower, {{980, 60, 2215}, {16, 120, 16}}},
};
constexpr LevelCourse::LowArea kLowAltitude[] = {
    {kWater, {{560, 12, 1370}, {665, 24, 510}}},
};
constexpr LevelCourse::Runway kArrival{{1120, 0, 3540}, LevelCourse::Heading::North, 680};
// The last marker hangs under a bridge across the lake's outflow.
constexpr LevelCourse::Landmark kLandmarks[] = {
    {kBridge, {{1120, 160, 2540}, {260, 12, 20}}},
};
}  // namespace level3

// Level 4: a left-hand turn round to the west over the estuary, landing to the west.
namespace level4 {
constexpr LevelCourse::Point kWaypoints[] = {
    {-300, 70, 1220},
    {-905, 80, 1570},
    {-1505, 80, 1570},
};
constexpr LevelCourse::Obstacle kObstacles[] = {
    {kTower, {{15, 47.5, 950}, {16, 95, 16}}},     {kHill, {{-620, 22.5, 1155}, {160, 45, 160}}},
    {kBalloon, {{-1115, 80, 1650}, {14, 14, 14}}}, {kTower, {{-315, 52.5, 970}, {16, 105, 16}}},
    {kHill, {{-585, 22.5, 1635}, {160, 45, 160}}},
};
constexpr LevelCourse::LowArea kLowAltitude[] = {
    {kWater, {{-600, 13, 1395}, {725, 26, 545}}},
};
constexpr LevelCourse::Runway kArrival{{-2605, 0, 1570}, LevelCourse::Heading::West, 670};
}  // namespace level4

// Level 5: the grand tour: a wide right-hand circuit back south past the airfield, landing to the
// south.
namespace level5 {
constexpr LevelCourse::Point kWaypoints[] = {
    {565, 80, 1265}, {1565, 90, 1265}, {2270, 90, 560}, {2270, 90, -440}, {2270, 80, -1040},
};
constexpr LevelCourse::Obstacle kObstacles[] = {
    {kTower, {{290, 50, 805}, {16, 100, 16}}},     {kHill, {{915, 27.5, 1475}, {160, 55, 160}}},
    {kBalloon, {{1755, 90, 965}, {14, 14, 14}}},   {kTower, {{2400, 65, 210}, {16, 130, 16}}},
    {kHill, {{2060, 27.5, -650}, {160, 55, 160}}}, {kBalloon, {{310, 70, 1120}, {14, 14, 14}}},
};
constexpr LevelCourse::LowArea kLowAltitude[] = {
    {kWater, {{1065, 13.5, 1265}, {1000, 27, 300}}},
    {kCity, {{1920, 13.5, 910}, {795, 27, 795}}},
};
constexpr LevelCourse::Runway kArrival{{2270, 0, -2140}, LevelCourse::Heading::South, 660};
// The runway stands on an island off the coast.
constexpr LevelCourse::Landmark kLandmarks[] = {
    {kIsland, {{2270, -0.53f, -2470}, {360, 1, 1060}}},
};
}  // namespace level5

constexpr LevelCourse kCourses[] = {
    {1, 49.0f, level1::kWaypoints, level1::kObstacles, level1::kLowAltitude, level1::kArrival, kDay,
     level1::kLandmarks},
    {2, 48.0f, level2::kWaypoints, level2::kObstacles, level2::kLowAltitude, level2::kArrival, kDay,
     level2::kLandmarks},
    {3, 47.0f, level3::kWaypoints, level3::kObstacles, level3::kLowAltitude, level3::kArrival, kDay,
     level3::kLandmarks},
    // The estuary at dusk.
    {4,
     46.0f,
     level4::kWaypoints,
     level4::kObstacles,
     level4::kLowAltitude,
     level4::kArrival,
     kDusk,
     {}},
    {5, 45.0f, level5::kWaypoints, level5::kObstacles, level5::kLowAltitude, level5::kArrival, kDay,
     level5::kLandmarks},
};

}  // namespace

std::span<const LevelCourse> coursesOfLevels1To5() {
    return kCourses;
}

}  // namespace ws
