/*
 * Supplies the course data for levels 16 to 20 as constant tables behind a single accessor. A
 * level's namespace describes the flight in order: markers to follow, things standing near the
 * line, low boxes beneath it, the runway at the end and the scenery around it. The rows of
 * kCourses then bind these arrays to a level number and a sky. Positions are absolute, so bridges,
 * ridges and islands match the markers and runways only as long as their numbers are changed
 * together. North is towards larger z and east towards larger x.
 */
#include "levels/LevelCourses.h"

namespace ws {

namespace {

// There is no name for the day sky here, since these five levels use dawn, dusk and night. Add one
// before giving a row that sky.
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
constexpr auto kDusk = LevelCourse::Sky::Dusk;
constexpr auto kNight = LevelCourse::Sky::Night;

// Level 16: a slalom up the river between towers and balloons, landing to the north.
namespace level16 {
// The slalom swaps x between 230 and 0 every 500 of z, then holds 230 for the last leg so the
// approach is straight. The fourth marker at y 100 passes 74 below the bridge, whose underside is
// at 180 - 6 = 174.
constexpr LevelCourse::Point kWaypoints[] = {
    {230, 80, 1200}, {0, 90, 1700},   {230, 100, 2200},
    {0, 100, 2700},  {230, 90, 3200}, {230, 80, 3700},
};
// Obstacles number one more than the level, 17 here and 21 in level 20. The tower at (90, 2350)
// stands beside the third leg: at that z the line has moved three tenths of the way from 230 to 0,
// to x 161, so the tower's centre is 71 to the west.
constexpr LevelCourse::Obstacle kObstacles[] = {
    {kTower, {{140, 50, 850}, {16, 100, 16}}},    {kHill, {{20, 27.5, 1315}, {160, 55, 160}}},
    {kBalloon, {{115, 95, 1860}, {14, 14, 14}}},  {kTower, {{90, 70, 2350}, {16, 140, 16}}},
    {kHill, {{210, 32.5, 2815}, {160, 65, 160}}}, {kBalloon, {{230, 115, 3375}, {14, 14, 14}}},
    {kTower, {{210, 55, 1000}, {16, 110, 16}}},   {kHill, {{-50, 27.5, 1465}, {160, 55, 160}}},
    {kBalloon, {{185, 95, 2010}, {14, 14, 14}}},  {kTower, {{20, 70, 2500}, {16, 140, 16}}},
    {kHill, {{280, 32.5, 2965}, {160, 65, 160}}}, {kBalloon, {{230, 115, 3525}, {14, 14, 14}}},
    {kTower, {{175, 52.5, 925}, {16, 105, 16}}},  {kHill, {{-15, 27.5, 1390}, {160, 55, 160}}},
    {kBalloon, {{150, 95, 1935}, {14, 14, 14}}},  {kTower, {{55, 70, 2425}, {16, 140, 16}}},
    {kHill, {{245, 32.5, 2890}, {160, 65, 160}}},
};
// The boxes are 650 long but only 500 apart, so neighbours overlap by 150 and leave no gap under
// the line. Their 460 width spans x -115 to 345, which is 115 beyond the markers on both sides.
constexpr LevelCourse::LowArea kLowAltitude[] = {
    {kWater, {{115, 22, 1450}, {460, 44, 650}}},
    {kCity, {{115, 22, 1950}, {460, 44, 650}}},
    {kWater, {{115, 22, 2450}, {460, 44, 650}}},
    {kCity, {{115, 22, 2950}, {460, 44, 650}}},
};
// The runway starts 1100 north of the final marker on the same x 230. Moving one of them sideways
// puts a kink in the approach.
constexpr LevelCourse::Runway kArrival{{230, 0, 4800}, LevelCourse::Heading::North, 550};
// The old bridge over the river, flown under at the fourth marker.
constexpr LevelCourse::Landmark kLandmarks[] = {
    {kBridge, {{0, 180, 2700}, {300, 12, 20}}},
};
}  // namespace level16

// Level 17: a hook round to the east through the hills, landing to the east.
namespace level17 {
// For an eastbound landing z is the coordinate that has to stay fixed: the last two markers and
// the runway all lie on z 740.
constexpr LevelCourse::Point kWaypoints[] = {
    {460, 80, 1085},  {1050, 90, 980}, {1350, 100, 460},
    {1940, 100, 355}, {2400, 90, 740}, {2900, 80, 740},
};
// The three balloons at y 115 hang over the last leg with their underside at 108. The line sinks
// from 90 to 80 along that leg, so at x 2575 it is at 86.5 and the gap is 21.5.
constexpr LevelCourse::Obstacle kObstacles[] = {
    {kTower, {{200, 50, 790}, {16, 100, 16}}},    {kHill, {{690, 27.5, 1185}, {160, 55, 160}}},
    {kBalloon, {{1125, 95, 780}, {14, 14, 14}}},  {kTower, {{1565, 70, 480}, {16, 140, 16}}},
    {kHill, {{2190, 32.5, 385}, {160, 65, 160}}}, {kBalloon, {{2575, 115, 740}, {14, 14, 14}}},
    {kTower, {{335, 55, 905}, {16, 110, 16}}},    {kHill, {{870, 27.5, 1155}, {160, 55, 160}}},
    {kBalloon, {{1215, 95, 625}, {14, 14, 14}}},  {kTower, {{1745, 70, 450}, {16, 140, 16}}},
    {kHill, {{2330, 32.5, 500}, {160, 65, 160}}}, {kBalloon, {{2725, 115, 740}, {14, 14, 14}}},
    {kTower, {{265, 52.5, 850}, {16, 105, 16}}},  {kHill, {{780, 27.5, 1170}, {160, 55, 160}}},
    {kBalloon, {{1170, 95, 705}, {14, 14, 14}}},  {kTower, {{1655, 70, 465}, {16, 140, 16}}},
    {kHill, {{2260, 32.5, 440}, {160, 65, 160}}}, {kBalloon, {{2650, 115, 740}, {14, 14, 14}}},
};
// One box lies under each of the first four legs. The first leg's midpoint is (755, 1032.5), and
// the box is centred at (755, 1030).
constexpr LevelCourse::LowArea kLowAltitude[] = {
    {kWater, {{755, 22.5, 1030}, {715, 45, 375}}},
    {kCity, {{1200, 22.5, 720}, {510, 45, 665}}},
    {kWater, {{1645, 22.5, 410}, {715, 45, 375}}},
    {kCity, {{2170, 22.5, 550}, {620, 45, 570}}},
};
// The ridges' inner faces are at z 940 and 540, 200 either side of the approach. They run from x
// 3000 to 3800, so the valley opens 100 after the last marker and ends 200 before the runway.
constexpr LevelCourse::Runway kArrival{{4000, 0, 740}, LevelCourse::Heading::East, 540};
// The final approach runs down a valley between two ridges.
constexpr LevelCourse::Landmark kLandmarks[] = {
    {kRidge, {{3400, 35, 1000}, {800, 70, 120}}},
    {kRidge, {{3400, 35, 480}, {800, 70, 120}}},
};
}  // namespace level17

// Level 18: a jog to the right, then a long sweep to the left round the bay and south to a
// runway on an island, by night.
namespace level18 {
// The last three markers come down x -1400 in steps of 10, from 100 to 80.
constexpr LevelCourse::Point kWaypoints[] = {
    {200, 80, 1200},    {-300, 90, 1700},  {-900, 100, 1900},
    {-1400, 100, 1500}, {-1400, 90, 1000}, {-1400, 80, 600},
};
// The balloon at y 130 hangs over the middle of the leg from z 1500 to 1000, where the line is at
// 95. Its underside at 123 leaves 28.
constexpr LevelCourse::Obstacle kObstacles[] = {
    {kTower, {{-120, 50, 900}, {16, 100, 16}}},     {kHill, {{350, 27.5, 1450}, {160, 55, 160}}},
    {kBalloon, {{-100, 95, 1300}, {14, 14, 14}}},   {kTower, {{-600, 65, 1650}, {16, 130, 16}}},
    {kHill, {{-700, 32.5, 2100}, {160, 65, 160}}},  {kBalloon, {{-1150, 110, 1850}, {14, 14, 14}}},
    {kTower, {{-1200, 62.5, 1400}, {16, 125, 16}}}, {kHill, {{-1600, 30, 1250}, {160, 60, 160}}},
    {kBalloon, {{-1280, 100, 800}, {14, 14, 14}}},  {kTower, {{-1550, 65, 700}, {16, 130, 16}}},
    {kHill, {{-1200, 25, 300}, {160, 50, 160}}},    {kBalloon, {{-1500, 70, 200}, {14, 14, 14}}},
    {kTower, {{150, 52.5, 1550}, {16, 105, 16}}},   {kHill, {{-400, 27.5, 1300}, {160, 55, 160}}},
    {kBalloon, {{-900, 115, 1650}, {14, 14, 14}}},  {kTower, {{-1000, 70, 1200}, {16, 140, 16}}},
    {kHill, {{-1650, 32.5, 1800}, {160, 65, 160}}}, {kBalloon, {{-1400, 130, 1250}, {14, 14, 14}}},
    {kTower, {{-1250, 60, 50}, {16, 120, 16}}},
};
// These boxes do not join up as in level 16. Along x, for example, the first ends at -225 and the
// second starts at -350.
constexpr LevelCourse::LowArea kLowAltitude[] = {
    {kWater, {{0, 23.5, 1350}, {450, 47, 300}}},
    {kCity, {{-600, 23.5, 1850}, {500, 47, 300}}},
    {kWater, {{-1150, 23.5, 1700}, {500, 47, 400}}},
    {kWater, {{-1400, 23.5, 1100}, {300, 47, 500}}},
};
constexpr LevelCourse::Runway kArrival{{-1400, 0, -400}, LevelCourse::Heading::South, 530};
// The centre is the runway's midpoint, -400 - 530 / 2 = -665, and the length is 530 + 400. The top
// lies at -0.53 + 0.5 = -0.03, so the runway at y 0 stays above it.
constexpr LevelCourse::Landmark kLandmarks[] = {
    {kIsland, {{-1400, -0.53f, -665}, {360, 1, 930}}},
};
}  // namespace level18

// Level 19: a long snake to the east over water and city, landing to the north.
namespace level19 {
// The snake dips from z 1175 to 700 and back. The last two markers share x 1650 with the runway.
constexpr LevelCourse::Point kWaypoints[] = {
    {275, 80, 1175},   {825, 90, 1175},  {1100, 100, 700}, {1650, 100, 700},
    {1925, 100, 1175}, {1650, 90, 1650}, {1650, 80, 2050},
};
// The balloon at x 1375 hangs exactly halfway along the leg from 1100 to 1650, with its underside
// at 123 and the line at 100.
constexpr LevelCourse::Obstacle kObstacles[] = {
    {kTower, {{135, 50, 845}, {16, 100, 16}}},     {kHill, {{470, 27.5, 1300}, {160, 55, 160}}},
    {kBalloon, {{890, 95, 990}, {14, 14, 14}}},    {kTower, {{1290, 70, 745}, {16, 140, 16}}},
    {kHill, {{1855, 35, 805}, {160, 70, 160}}},    {kBalloon, {{1830, 125, 1340}, {14, 14, 14}}},
    {kTower, {{1695, 62.5, 1790}, {16, 125, 16}}}, {kHill, {{70, 20, 1070}, {160, 40, 160}}},
    {kBalloon, {{630, 85, 1140}, {14, 14, 14}}},   {kTower, {{1045, 67.5, 890}, {16, 135, 16}}},
    {kHill, {{1460, 35, 575}, {160, 70, 160}}},    {kBalloon, {{1830, 130, 1010}, {14, 14, 14}}},
    {kTower, {{1785, 67.5, 1505}, {16, 135, 16}}}, {kHill, {{1525, 27.5, 1910}, {160, 55, 160}}},
    {kBalloon, {{170, 65, 920}, {14, 14, 14}}},    {kTower, {{550, 62.5, 1220}, {16, 125, 16}}},
    {kHill, {{855, 32.5, 875}, {160, 65, 160}}},   {kBalloon, {{1375, 130, 700}, {14, 14, 14}}},
    {kTower, {{1825, 70, 915}, {16, 140, 16}}},    {kHill, {{1680, 32.5, 1350}, {160, 65, 160}}},
};
// The first four legs have a box of their own; the last two, which turn back and head north, have
// none.
constexpr LevelCourse::LowArea kLowAltitude[] = {
    {kWater, {{550, 24, 1175}, {685, 48, 300}}},
    {kCity, {{960, 24, 940}, {490, 48, 630}}},
    {kWater, {{1375, 24, 700}, {685, 48, 300}}},
    {kCity, {{1790, 24, 940}, {490, 48, 630}}},
};
constexpr LevelCourse::Runway kArrival{{1650, 0, 3150}, LevelCourse::Heading::North, 520};
// The strip's long side is x because the runway runs north. It crosses at the midpoint, 3150 + 520
// / 2 = 3410.
constexpr LevelCourse::Landmark kLandmarks[] = {
    {kCrosswind, {{1650, -0.52f, 3410}, {600, 1, 30}}},
};
}  // namespace level19

// Level 20: the final exam: a snake to the west under the balloons and over the lowest corridor,
// landing to the west.
namespace level20 {
// The sixth marker lies under the bridge, whose underside is at 170 - 6 = 164, 74 above the
// marker's 90. The bridge is long in z because the line runs west there.
constexpr LevelCourse::Point kWaypoints[] = {
    {-275, 80, 1175},   {-825, 90, 1175},  {-1100, 100, 700}, {-825, 100, 225},
    {-1100, 100, -250}, {-1650, 90, -250}, {-2050, 80, -250},
};
constexpr LevelCourse::Obstacle kObstacles[] = {
    {kTower, {{-60, 50, 885}, {16, 100, 16}}},      {kHill, {{-470, 27.5, 1055}, {160, 55, 160}}},
    {kBalloon, {{-950, 95, 1025}, {14, 14, 14}}},   {kTower, {{-970, 70, 555}, {16, 140, 16}}},
    {kHill, {{-1025, 35, 120}, {160, 70, 160}}},    {kBalloon, {{-1290, 125, -250}, {14, 14, 14}}},
    {kTower, {{-1790, 62.5, -210}, {16, 125, 16}}}, {kHill, {{-285, 20, 950}, {160, 40, 160}}},
    {kBalloon, {{-630, 85, 1210}, {14, 14, 14}}},   {kTower, {{-970, 67.5, 845}, {16, 135, 16}}},
    {kHill, {{-1025, 35, 330}, {160, 70, 160}}},    {kBalloon, {{-1005, 130, -85}, {14, 14, 14}}},
    {kTower, {{-1460, 67.5, -210}, {16, 135, 16}}}, {kHill, {{-1910, 27.5, -370}, {160, 55, 160}}},
    {kBalloon, {{-105, 65, 955}, {14, 14, 14}}},    {kTower, {{-550, 62.5, 1135}, {16, 125, 16}}},
    {kHill, {{-1065, 32.5, 1000}, {160, 65, 160}}}, {kBalloon, {{-960, 130, 460}, {14, 14, 14}}},
    {kTower, {{-995, 70, 10}, {16, 140, 16}}},      {kHill, {{-1375, 32.5, -370}, {160, 65, 160}}},
    {kBalloon, {{-1850, 85, -215}, {14, 14, 14}}},
};
// The five boxes follow the first five legs. With a top of 50 they are the tallest here, half the
// height of the markers at 100.
constexpr LevelCourse::LowArea kLowAltitude[] = {
    {kWater, {{-550, 25, 1175}, {685, 50, 300}}},  {kCity, {{-960, 25, 940}, {490, 50, 630}}},
    {kWater, {{-960, 25, 460}, {490, 50, 630}}},   {kCity, {{-960, 25, -10}, {490, 50, 630}}},
    {kWater, {{-1375, 25, -250}, {685, 50, 300}}},
};
// The island is laid out from these numbers: its centre is -3150 - 510 / 2 = -3405 and its length
// is 510 + 400 = 910, along x because the runway heads west.
constexpr LevelCourse::Runway kArrival{{-3150, 0, -250}, LevelCourse::Heading::West, 510};
// Under the causeway bridge at the sixth marker, then out to the island runway.
constexpr LevelCourse::Landmark kLandmarks[] = {
    {kBridge, {{-1650, 170, -250}, {20, 12, 280}}},
    {kIsland, {{-3405, -0.53f, -250}, {910, 1, 360}}},
};
}  // namespace level20

// Level 16 + i is in row i. The second value keeps to 50 minus the level number, ending at 30 for
// level 20.
constexpr LevelCourse kCourses[] = {
    {16, 34.0f, level16::kWaypoints, level16::kObstacles, level16::kLowAltitude, level16::kArrival,
     kDawn, level16::kLandmarks},
    {17, 33.0f, level17::kWaypoints, level17::kObstacles, level17::kLowAltitude, level17::kArrival,
     kNight, level17::kLandmarks},
    {18, 32.0f, level18::kWaypoints, level18::kObstacles, level18::kLowAltitude, level18::kArrival,
     kNight, level18::kLandmarks},
    {19, 31.0f, level19::kWaypoints, level19::kObstacles, level19::kLowAltitude, level19::kArrival,
     kDawn, level19::kLandmarks},
    {20, 30.0f, level20::kWaypoints, level20::kObstacles, level20::kLowAltitude, level20::kArrival,
     kDusk, level20::kLandmarks},
};

}  // namespace

// Callers get a view of the static table, not a copy, so it may be kept for as long as the program
// runs.
std::span<const LevelCourse> coursesOfLevels16To20() {
    return kCourses;
}

}  // namespace ws
