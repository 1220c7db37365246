/*
 * Defines levels 6 to 10 as compile-time tables and returns them together through one function.
 * Every level lists its markers in flying order and ends in a runway that lines up with the last
 * two of them. Obstacles and low boxes are placed by absolute coordinates around that line, as are
 * the landmarks of levels 7 to 10. Changing a marker therefore means checking the other arrays in
 * the same namespace. The rows of kCourses gather the arrays and add the sky.
 */
#include "levels/LevelCourses.h"

namespace ws {

namespace {

constexpr auto kTower = LevelCourse::ObstacleKind::Tower;
constexpr auto kHill = LevelCourse::ObstacleKind::Hill;
constexpr auto kBalloon = LevelCourse::ObstacleKind::Balloon;
constexpr auto kWater = LevelCourse::Surface::Water;
constexpr auto kCity = LevelCourse::Surface::City;
constexpr auto kBridge = LevelCourse::LandmarkKind::Bridge;
constexpr auto kRidge = LevelCourse::LandmarkKind::Ridge;
constexpr auto kIsland = LevelCourse::LandmarkKind::Island;
constexpr auto kCrosswind = LevelCourse::LandmarkKind::CrosswindRunway;
constexpr auto kDawn = LevelCourse::Sky::Dawn;
constexpr auto kDay = LevelCourse::Sky::Day;
constexpr auto kDusk = LevelCourse::Sky::Dusk;
constexpr auto kNight = LevelCourse::Sky::Night;

// Level 6: a left-hand circuit round to the south over the city, landing to the south.
namespace level6 {
// The last two markers hold x -2100, the runway's own x, and the runway begins 1100 south of the
// final one.
constexpr LevelCourse::Point kWaypoints[] = {
    {-565, 80, 1265},
    {-1465, 90, 1265},
    {-2100, 90, 630},
    {-2100, 80, -70},
};
// Towers are 16 square, hills 160 square and balloons 14 in each direction. Towers and hills have
// a centre y of half their height, which sets them on the ground; a balloon's y is free.
constexpr LevelCourse::Obstacle kObstacles[] = {
    {kTower, {{-110, 50, 985}, {16, 100, 16}}},    {kHill, {{-880, 27.5, 1060}, {160, 55, 160}}},
    {kBalloon, {{-1740, 90, 1095}, {14, 14, 14}}}, {kTower, {{-1975, 62.5, 385}, {16, 125, 16}}},
    {kHill, {{-225, 20, 1210}, {160, 40, 160}}},   {kBalloon, {{-1150, 85, 1190}, {14, 14, 14}}},
    {kTower, {{-1965, 65, 940}, {16, 130, 16}}},
};
// Each box is centred on a leg, the first on the midpoint of x -565 and -1465, which is -1015. A y
// of 14.5 is half of 29, so the box starts at the ground.
constexpr LevelCourse::LowArea kLowAltitude[] = {
    {kWater, {{-1015, 14.5, 1265}, {930, 29, 300}}},
    {kCity, {{-1780, 14.5, 950}, {745, 29, 745}}},
};
constexpr LevelCourse::Runway kArrival{{-2100, 0, -1170}, LevelCourse::Heading::South, 650};
}  // namespace level6

// Level 7: an S-bend up the coast, landing to the north.
namespace level7 {
// The first leg runs along x 350 from z 1305 to 2005. The cliffs' near face is at 650 - 60 = 590,
// 240 to the east, and their z range of 1300 to 2100 covers the whole leg.
constexpr LevelCourse::Point kWaypoints[] = {
    {350, 80, 1305},
    {350, 90, 2005},
    {0, 90, 2610},
    {0, 80, 3210},
};
// The tower at (-120, 2820) is 125 high, above the markers' 90 and 80, and its near face stands
// 112 west of the last leg.
constexpr LevelCourse::Obstacle kObstacles[] = {
    {kTower, {{225, 50, 855}, {16, 100, 16}}},   {kHill, {{150, 27.5, 1550}, {160, 55, 160}}},
    {kBalloon, {{290, 90, 2250}, {14, 14, 14}}}, {kTower, {{-120, 62.5, 2820}, {16, 125, 16}}},
    {kHill, {{400, 20, 995}, {160, 40, 160}}},   {kBalloon, {{280, 85, 1760}, {14, 14, 14}}},
    {kTower, {{225, 65, 2455}, {16, 130, 16}}},  {kHill, {{-200, 27.5, 3000}, {160, 55, 160}}},
};
constexpr LevelCourse::LowArea kLowAltitude[] = {
    {kWater, {{350, 15, 1655}, {300, 30, 790}}},
    {kCity, {{175, 15, 2310}, {545, 30, 725}}},
};
constexpr LevelCourse::Runway kArrival{{0, 0, 4310}, LevelCourse::Heading::North, 640};
// Sea cliffs rise east of the first long leg.
constexpr LevelCourse::Landmark kLandmarks[] = {
    {kRidge, {{650, 35, 1700}, {120, 70, 800}}},
};
}  // namespace level7

// Level 8: the heavy aircraft's first trip: an S-bend swinging east, landing to the east.
namespace level8 {
// The line turns from north to east, so the last two markers share z 2910 with the runway and
// differ in x.
constexpr LevelCourse::Point kWaypoints[] = {
    {-350, 80, 1305}, {-350, 90, 2005}, {0, 90, 2610}, {520, 80, 2910}, {1020, 80, 2910},
};
constexpr LevelCourse::Obstacle kObstacles[] = {
    {kTower, {{-25, 50, 970}, {16, 100, 16}}},     {kHill, {{-540, 27.5, 1550}, {160, 55, 160}}},
    {kBalloon, {{-170, 90, 2185}, {14, 14, 14}}},  {kTower, {{125, 62.5, 2810}, {16, 125, 16}}},
    {kHill, {{695, 25, 2720}, {160, 50, 160}}},    {kBalloon, {{-285, 70, 1060}, {14, 14, 14}}},
    {kTower, {{-240, 62.5, 1760}, {16, 125, 16}}}, {kHill, {{-290, 30, 2495}, {160, 60, 160}}},
    {kBalloon, {{370, 85, 2745}, {14, 14, 14}}},
};
constexpr LevelCourse::LowArea kLowAltitude[] = {
    {kWater, {{-350, 16, 1655}, {300, 32, 790}}},
    {kCity, {{-175, 16, 2310}, {545, 32, 725}}},
};
constexpr LevelCourse::Runway kArrival{{2120, 0, 2910}, LevelCourse::Heading::East, 630};
// The runway heads east, so the crossing strip is long in z. Its centre is the runway's midpoint,
// 2120 + 630 / 2 = 2435, and has to follow if the runway moves or changes length.
constexpr LevelCourse::Landmark kLandmarks[] = {
    {kCrosswind, {{2435, -0.52f, 2910}, {30, 1, 600}}},
};
}  // namespace level8

// Level 9: a dog-leg to the east over the harbour in the heavy aircraft, landing to the north.
namespace level9 {
// The fourth marker sits directly below the bridge. The underside is at 160 - 6 = 154, 74 above
// the marker's 80.
constexpr LevelCourse::Point kWaypoints[] = {
    {495, 80, 1195},
    {1295, 90, 1195},
    {1790, 80, 1690},
    {1790, 80, 2190},
};
constexpr LevelCourse::Obstacle kObstacles[] = {
    {kTower, {{250, 50, 800}, {16, 100, 16}}},     {kHill, {{775, 27.5, 1380}, {160, 55, 160}}},
    {kBalloon, {{1515, 85, 1325}, {14, 14, 14}}},  {kTower, {{1685, 60, 1865}, {16, 120, 16}}},
    {kHill, {{455, 20, 890}, {160, 40, 160}}},     {kBalloon, {{1015, 85, 1260}, {14, 14, 14}}},
    {kTower, {{1690, 62.5, 1440}, {16, 125, 16}}}, {kHill, {{1605, 25, 2015}, {160, 50, 160}}},
    {kBalloon, {{290, 65, 905}, {14, 14, 14}}},    {kTower, {{895, 62.5, 1300}, {16, 125, 16}}},
};
constexpr LevelCourse::LowArea kLowAltitude[] = {
    {kWater, {{895, 16.5, 1195}, {860, 33, 300}}},
    {kCity, {{1540, 16.5, 1440}, {645, 33, 645}}},
};
// The approach is 1000 long here, from z 2190 to 3190, where the other levels of this table have
// 1100.
constexpr LevelCourse::Runway kArrival{{1790, 0, 3190}, LevelCourse::Heading::North, 620};
// The harbour bridge, flown under on the way in.
constexpr LevelCourse::Landmark kLandmarks[] = {
    {kBridge, {{1790, 160, 2190}, {260, 12, 20}}},
};
}  // namespace level9

// Level 10: a full loop round the airfield in the heavy aircraft, landing to the west.
namespace level10 {
// The loop goes out east, south along x 1475 and back west. The last two markers hold z -650, the
// runway's own z.
constexpr LevelCourse::Point kWaypoints[] = {
    {695, 80, 1100}, {1475, 90, 650}, {1475, 90, -250}, {780, 90, -650}, {180, 80, -650},
};
constexpr LevelCourse::Obstacle kObstacles[] = {
    {kTower, {{295, 50, 755}, {16, 100, 16}}},    {kHill, {{1060, 27.5, 1100}, {160, 55, 160}}},
    {kBalloon, {{1415, 90, 335}, {14, 14, 14}}},  {kTower, {{1280, 65, -475}, {16, 130, 16}}},
    {kHill, {{570, 27.5, -470}, {160, 55, 160}}}, {kBalloon, {{450, 100, 960}, {14, 14, 14}}},
    {kTower, {{1150, 62.5, 720}, {16, 125, 16}}}, {kHill, {{1655, 30, 65}, {160, 60, 160}}},
    {kBalloon, {{995, 90, -460}, {14, 14, 14}}},  {kTower, {{390, 62.5, -750}, {16, 125, 16}}},
    {kHill, {{435, 17.5, 745}, {160, 35, 160}}},
};
// The three boxes lie under the first three legs; the final leg, from x 780 to 180, has none of
// its own.
constexpr LevelCourse::LowArea kLowAltitude[] = {
    {kWater, {{1085, 17.5, 875}, {845, 35, 615}}},
    {kCity, {{1475, 17.5, 200}, {300, 35, 930}}},
    {kWater, {{1130, 17.5, -450}, {785, 35, 580}}},
};
constexpr LevelCourse::Runway kArrival{{-920, 0, -650}, LevelCourse::Heading::West, 610};
// The island extends 200 past both runway ends: 610 + 400 = 1010, centred at -920 - 610 / 2 =
// -1225.
constexpr LevelCourse::Landmark kLandmarks[] = {
    {kIsland, {{-1225, -0.53f, -650}, {1010, 1, 360}}},
};
}  // namespace level10

// Level 6 has no landmarks, and since C++ allows no array of zero length it passes {} instead of a
// kLandmarks. The second value is 50 minus the level number.
constexpr LevelCourse kCourses[] = {
    // The city circuit by night.
    {6,
     44.0f,
     level6::kWaypoints,
     level6::kObstacles,
     level6::kLowAltitude,
     level6::kArrival,
     kNight,
     {}},
    {7, 43.0f, level7::kWaypoints, level7::kObstacles, level7::kLowAltitude, level7::kArrival, kDay,
     level7::kLandmarks},
    {8, 42.0f, level8::kWaypoints, level8::kObstacles, level8::kLowAltitude, level8::kArrival,
     kDusk, level8::kLandmarks},
    {9, 41.0f, level9::kWaypoints, level9::kObstacles, level9::kLowAltitude, level9::kArrival,
     kDusk, level9::kLandmarks},
    {10, 40.0f, level10::kWaypoints, level10::kObstacles, level10::kLowAltitude, level10::kArrival,
     kDawn, level10::kLandmarks},
};

}  // namespace

// Index 0 is level 6, so subtract 6 from a level number to find its row. The span refers to static
// data and never dangles.
std::span<const LevelCourse> coursesOfLevels6To10() {
    return kCourses;
}

}  // namespace ws
