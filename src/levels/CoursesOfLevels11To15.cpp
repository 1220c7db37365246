/*
 * Holds the fixed course data for levels 11 to 15 and hands it out as one read-only view. Each
 * level keeps its arrays in a namespace of its own, and kCourses joins them into one row with the
 * level number and a sky, so nothing is worked out at run time. The arrays depend on each other
 * through their numbers: low boxes, runways, bridges, ridges and islands are placed against the
 * waypoints, and moving a waypoint alone breaks that fit. Boxes are written as centre, then full
 * size, with y pointing up and the runway at y 0.
 */
#include "levels/LevelCourses.h"

namespace ws {

namespace {

// These short names repeat in the sibling tables without clashing at link time, because they are
// constexpr inside an unnamed namespace and so local to this source file.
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

// Level 11: up the valley, a hairpin round the ridge at its head and back down the other side,
// landing to the south beside the home airfield.
namespace level11 {
// The outbound leg runs along x 0 and the return along x -700. The turning marker at z 2150 lies
// 250 beyond the ridge's far end, which is at 1450 + 450 = 1900.
constexpr LevelCourse::Point kWaypoints[] = {
    {0, 80, 1200}, {0, 90, 1800}, {-350, 90, 2150}, {-700, 90, 1800}, {-700, 80, 1400},
};
// A tower or hill stands on the ground because its centre y is half its height: 50 for the 100
// high tower. Change one without the other and it floats or sinks. Balloons hang free, so y 95
// with size 14 spans 88 to 102.
constexpr LevelCourse::Obstacle kObstacles[] = {
    {kTower, {{120, 50, 1000}, {16, 100, 16}}},    {kBalloon, {{-100, 95, 1650}, {14, 14, 14}}},
    {kTower, {{-350, 65, 2320}, {16, 130, 16}}},   {kHill, {{-880, 27.5, 1700}, {160, 55, 160}}},
    {kBalloon, {{-560, 85, 1250}, {14, 14, 14}}},  {kHill, {{180, 20, 1450}, {160, 40, 160}}},
    {kTower, {{120, 62.5, 2100}, {16, 125, 16}}},  {kBalloon, {{-900, 100, 2050}, {14, 14, 14}}},
    {kTower, {{-820, 62.5, 1150}, {16, 125, 16}}}, {kHill, {{-500, 25, 600}, {160, 50, 160}}},
    {kBalloon, {{100, 70, 800}, {14, 14, 14}}},    {kTower, {{-1000, 60, 1500}, {16, 120, 16}}},
};
// The centre y is again half the height, so these boxes reach from the ground to 36. The top
// climbs with the level, up to 42 in level 15.
constexpr LevelCourse::LowArea kLowAltitude[] = {
    {kWater, {{0, 18, 1500}, {300, 36, 600}}},
    {kCity, {{-350, 18, 2150}, {600, 36, 300}}},
    {kWater, {{-700, 18, 1650}, {300, 36, 500}}},
};
// The point is the near end of the runway, not its middle. It shares x -700 with the last two
// markers, which makes the approach straight, and lies 1000 south of the final one.
constexpr LevelCourse::Runway kArrival{{-700, 0, 400}, LevelCourse::Heading::South, 600};
// The ridge spans x -420 to -280, which leaves 280 to the leg on either side.
constexpr LevelCourse::Landmark kLandmarks[] = {
    {kRidge, {{-350, 35, 1450}, {140, 70, 900}}},
};
}  // namespace level11

// Level 12: a wide right-hand turn in the heavy aircraft, landing to the south; balloons ride over
// the line.
namespace level12 {
// The last two markers already share the runway's x 2425, so the turn is over 400 before the final
// marker.
constexpr LevelCourse::Point kWaypoints[] = {
    {350, 80, 1305},  {955, 90, 1655}, {1655, 90, 1655},
    {2175, 90, 1355}, {2425, 80, 920}, {2425, 80, 520},
};
// The two balloons at y 110 hang right over the last leg. Their underside is 110 - 7 = 103, which
// is 23 above the markers' 80.
constexpr LevelCourse::Obstacle kObstacles[] = {
    {kTower, {{200, 50, 870}, {16, 100, 16}}},     {kHill, {{480, 27.5, 1575}, {160, 55, 160}}},
    {kBalloon, {{1200, 90, 1600}, {14, 14, 14}}},  {kTower, {{1880, 65, 1625}, {16, 130, 16}}},
    {kHill, {{2115, 27.5, 1120}, {160, 55, 160}}}, {kBalloon, {{2425, 110, 780}, {14, 14, 14}}},
    {kTower, {{305, 55, 1050}, {16, 110, 16}}},    {kHill, {{660, 27.5, 1680}, {160, 55, 160}}},
    {kBalloon, {{1410, 90, 1600}, {14, 14, 14}}},  {kTower, {{2035, 65, 1535}, {16, 130, 16}}},
    {kHill, {{2190, 27.5, 990}, {160, 55, 160}}},  {kBalloon, {{2425, 110, 660}, {14, 14, 14}}},
    {kTower, {{250, 52.5, 960}, {16, 105, 16}}},
};
// There is one box for each of the first three legs, centred on the leg's midpoint to within a few
// units: markers (350, 1305) and (955, 1655) give (652.5, 1480), written as 650 and 1480.
constexpr LevelCourse::LowArea kLowAltitude[] = {
    {kWater, {{650, 19, 1480}, {725, 38, 545}}},
    {kCity, {{1305, 19, 1655}, {790, 38, 300}}},
    {kWater, {{1915, 19, 1505}, {665, 38, 510}}},
};
constexpr LevelCourse::Runway kArrival{{2425, 0, -580}, LevelCourse::Heading::South, 590};
// The strip crosses the runway at its midpoint: -580 - 590 / 2 = -875. Its top is at -0.52 + 0.5 =
// -0.02, just under the runway's y 0, so the two surfaces do not coincide.
constexpr LevelCourse::Landmark kLandmarks[] = {
    {kCrosswind, {{2425, -0.52f, -875}, {600, 1, 30}}},
};
}  // namespace level12

// Level 13: a weave west and back east over the city, landing to the north.
namespace level13 {
// The fourth marker has the bridge's x and z. The bridge's underside is at 170 - 6 = 164, which
// leaves 74 above the marker's 90, so the two must move together.
constexpr LevelCourse::Point kWaypoints[] = {
    {-300, 80, 1220},  {-820, 90, 1520}, {-1120, 90, 2040},
    {-1120, 90, 2640}, {-820, 90, 3160}, {-820, 80, 3660},
};
constexpr LevelCourse::Obstacle kObstacles[] = {
    {kTower, {{-35, 50, 925}, {16, 100, 16}}},    {kHill, {{-565, 27.5, 1185}, {160, 55, 160}}},
    {kBalloon, {{-880, 90, 1725}, {14, 14, 14}}}, {kTower, {{-1200, 65, 2250}, {16, 130, 16}}},
    {kHill, {{-875, 30, 2740}, {160, 60, 160}}},  {kBalloon, {{-820, 115, 3335}, {14, 14, 14}}},
    {kTower, {{-125, 55, 1080}, {16, 110, 16}}},  {kHill, {{-720, 27.5, 1275}, {160, 55, 160}}},
    {kBalloon, {{-970, 90, 1885}, {14, 14, 14}}}, {kTower, {{-1200, 65, 2430}, {16, 130, 16}}},
    {kHill, {{-785, 30, 2895}, {160, 60, 160}}},  {kBalloon, {{-820, 115, 3485}, {14, 14, 14}}},
    {kTower, {{-80, 52.5, 1000}, {16, 105, 16}}}, {kHill, {{-640, 27.5, 1230}, {160, 55, 160}}},
};
constexpr LevelCourse::LowArea kLowAltitude[] = {
    {kWater, {{-560, 19.5, 1370}, {665, 39, 510}}},
    {kCity, {{-970, 19.5, 1780}, {510, 39, 665}}},
    {kWater, {{-1120, 19.5, 2340}, {300, 39, 720}}},
};
// The ridge's east face is at -1050 + 60 = -990, 170 from the approach line along x -820.
constexpr LevelCourse::Runway kArrival{{-820, 0, 4760}, LevelCourse::Heading::North, 580};
// A bridge over the river at the fourth marker, and a ridge west of the final approach.
constexpr LevelCourse::Landmark kLandmarks[] = {
    {kBridge, {{-1120, 170, 2640}, {260, 12, 20}}},
    {kRidge, {{-1050, 30, 3800}, {120, 60, 1000}}},
};
}  // namespace level13

// Level 14: out east and back west through a crowded valley, landing to the west.
namespace level14 {
// The third and fourth markers run along x 1360, midway between the ridges' inner faces at 1160
// and 1560.
constexpr LevelCourse::Point kWaypoints[] = {
    {385, 80, 1160},   {975, 90, 1265}, {1360, 100, 1725},
    {1360, 100, 2325}, {975, 90, 2785}, {475, 80, 2785},
};
// The two towers at x 1285 stand inside the valley, 67 from the line. At 140 high they rise above
// the markers' 100, so they are passed beside, not over.
constexpr LevelCourse::Obstacle kObstacles[] = {
    {kTower, {{195, 50, 810}, {16, 100, 16}}},     {kHill, {{565, 27.5, 1350}, {160, 55, 160}}},
    {kBalloon, {{1145, 95, 1395}, {14, 14, 14}}},  {kTower, {{1285, 70, 1935}, {16, 140, 16}}},
    {kHill, {{1345, 32.5, 2585}, {160, 65, 160}}}, {kBalloon, {{800, 115, 2785}, {14, 14, 14}}},
    {kTower, {{310, 55, 950}, {16, 110, 16}}},     {kHill, {{740, 27.5, 1380}, {160, 55, 160}}},
    {kBalloon, {{1260, 95, 1535}, {14, 14, 14}}},  {kTower, {{1285, 70, 2115}, {16, 140, 16}}},
    {kHill, {{1230, 32.5, 2725}, {160, 65, 160}}}, {kBalloon, {{650, 115, 2785}, {14, 14, 14}}},
    {kTower, {{250, 52.5, 880}, {16, 105, 16}}},   {kHill, {{655, 27.5, 1365}, {160, 55, 160}}},
    {kBalloon, {{1200, 95, 1465}, {14, 14, 14}}},
};
constexpr LevelCourse::LowArea kLowAltitude[] = {
    {kWater, {{680, 20.5, 1210}, {715, 41, 375}}},
    {kCity, {{1170, 20.5, 1495}, {570, 41, 620}}},
    {kWater, {{1360, 20.5, 2025}, {300, 41, 720}}},
};
constexpr LevelCourse::Runway kArrival{{-625, 0, 2785}, LevelCourse::Heading::West, 570};
// The valley's walls either side of the northbound leg.
constexpr LevelCourse::Landmark kLandmarks[] = {
    {kRidge, {{1620, 35, 2025}, {120, 70, 700}}},
    {kRidge, {{1100, 35, 2025}, {120, 70, 450}}},
};
}  // namespace level14

// Level 15: a long left-hand turn to the south, the low ground rising under the line.
namespace level15 {
constexpr LevelCourse::Point kWaypoints[] = {
    {-385, 80, 1160}, {-975, 90, 1265}, {-1495, 100, 965}, {-1700, 100, 400}, {-1700, 90, -300},
};
constexpr LevelCourse::Obstacle kObstacles[] = {
    {kTower, {{-80, 50, 905}, {16, 100, 16}}},      {kHill, {{-620, 27.5, 1050}, {160, 55, 160}}},
    {kBalloon, {{-1180, 95, 1195}, {14, 14, 14}}},  {kTower, {{-1500, 70, 745}, {16, 140, 16}}},
    {kHill, {{-1850, 32.5, 155}, {160, 65, 160}}},  {kBalloon, {{-250, 100, 1000}, {14, 14, 14}}},
    {kTower, {{-755, 62.5, 1295}, {16, 125, 16}}},  {kHill, {{-1240, 32.5, 940}, {160, 65, 160}}},
    {kBalloon, {{-1670, 100, 610}, {14, 14, 14}}},  {kTower, {{-1630, 67.5, -55}, {16, 135, 16}}},
    {kHill, {{-75, 17.5, 1025}, {160, 35, 160}}},   {kBalloon, {{-680, 115, 1210}, {14, 14, 14}}},
    {kTower, {{-1270, 67.5, 1175}, {16, 135, 16}}}, {kHill, {{-1455, 35, 630}, {160, 70, 160}}},
    {kBalloon, {{-1740, 95, 50}, {14, 14, 14}}},    {kTower, {{-190, 50, 815}, {16, 100, 16}}},
};
// Four boxes cover the four legs. The last is centred at z 50 and 790 long, so it ends at -345, 45
// past the final marker.
constexpr LevelCourse::LowArea kLowAltitude[] = {
    {kWater, {{-680, 21, 1210}, {715, 42, 375}}},
    {kCity, {{-1235, 21, 1115}, {665, 42, 510}}},
    {kWater, {{-1600, 21, 680}, {445, 42, 695}}},
    {kCity, {{-1700, 21, 50}, {300, 42, 790}}},
};
constexpr LevelCourse::Runway kArrival{{-1700, 0, -1400}, LevelCourse::Heading::South, 560};
// The island is centred on the runway's midpoint, -1400 - 560 / 2 = -1680, and its 960 is the
// runway's 560 plus 200 at both ends. A new runway length changes both numbers.
constexpr LevelCourse::Landmark kLandmarks[] = {
    {kIsland, {{-1700, -0.53f, -1680}, {360, 1, 960}}},
};
}  // namespace level15

// Rows stand in level order, so row i holds level 11 + i. The second value is 50 minus the level
// number, and the runway length inside kArrival drops by 10 from row to row.
constexpr LevelCourse kCourses[] = {
    {11, 39.0f, level11::kWaypoints, level11::kObstacles, level11::kLowAltitude, level11::kArrival,
     kDawn, level11::kLandmarks},
    {12, 38.0f, level12::kWaypoints, level12::kObstacles, level12::kLowAltitude, level12::kArrival,
     kNight, level12::kLandmarks},
    {13, 37.0f, level13::kWaypoints, level13::kObstacles, level13::kLowAltitude, level13::kArrival,
     kDay, level13::kLandmarks},
    {14, 36.0f, level14::kWaypoints, level14::kObstacles, level14::kLowAltitude, level14::kArrival,
     kDusk, level14::kLandmarks},
    {15, 35.0f, level15::kWaypoints, level15::kObstacles, level15::kLowAltitude, level15::kArrival,
     kDusk, level15::kLandmarks},
};

}  // namespace

// The span points at kCourses itself and copies nothing. The array has static storage, so the view
// stays valid for the whole run.
std::span<const LevelCourse> coursesOfLevels11To15() {
    return kCourses;
}

}  // namespace ws
