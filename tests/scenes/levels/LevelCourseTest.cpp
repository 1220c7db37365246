/*
 * Checks the level courses in two ways. EveryLevel plays each level in a real session, setting the
 * aircraft's position by hand while the physics steps run, so triggers, panels, log and saved
 * progress react as in play, but no flying skill is involved. The LevelCourses tests start no
 * session and check the course data alone: time against the countdown, the shape of the approach,
 * and difficulty from one level to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/flight/ThrottleInput.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ScrollBar.h"
#include "flow/levelbaseobjects.h"
#include "scenes/levels/LevelCourses.h"
#include "shared/LevelNumber.h"
#include "support/Flying.h"
#include "zones/trigerlowalitude.h"
#include "zones/triggerrrrrrtetttstt.h"

namespace ws {
namespace {

using flying::heldAircraft;
using flying::inLevel;
using flying::steps;
using flying::vec;

// How fast the tests carry the aircraft along a course: a brisk cruise, a metre per step.
constexpr float kMetresPerStep = 1.0f;
// 36 s at 50 steps a second, 1800 steps.
constexpr int kLandedSteps = 36 * 50;

// Runs each test body once per level, with the level number as its parameter.
class EveryLevel : public play::Fresh, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevel, FlyingTheCourseInOrderCompletesTheLevel) {
    const int level = GetParam();
    GameSession s(play::quiet());
    // Opens exactly this level as the highest one, so completing it must raise the count by one:
    // for level 7 from 6 to 7.
    s.engine().prefs().setInt("Unlocked", level - 1);
    Gamemanagermain& gm = play::openLevel(s, level);
    gm.playbtninstrct();
    SceneObject& plane = heldAircraft();
    const LevelCourse& course = levelCourse(level);

    const auto path = course.flightPath();
    // Stops at the first failure, since flying on after it would prove nothing more.
    for (std::size_t leg = 1; leg < path.size() && !gm.levelfailpanel->activeSelf(); ++leg) {
        const glm::vec3 from = vec(path[leg - 1]);
        const glm::vec3 to = vec(path[leg]);
        // Rounding up keeps a step from exceeding a metre: a leg of 10.4 m takes 11 steps of about
        // 0.95 m. Small steps keep the aircraft from jumping over a trigger. The last step, i
        // equal to n, lies on the leg's end, and a leg of no length takes no steps.
        const int n = static_cast<int>(std::ceil(glm::distance(from, to) / kMetresPerStep));
        for (int i = 1; i <= n; ++i) {
            const glm::vec3 at = from + (to - from) * (static_cast<float>(i) / n);
            plane.transform().setPosition(at);
            steps(s, 1);
            if (gm.levelfailpanel->activeSelf() || gm.lowalitude->activeSelf()) {
                ADD_FAILURE() << "in trouble at (" << at.x << ", " << at.y << ", " << at.z
                              << ") on leg " << leg;
                // Leaves this leg only. After a mere low-altitude warning the next leg is still
                // flown; after a failure the outer loop ends too.
                break;
            }
        }
    }
    // The aircraft stays at the path's last point, the landing, long enough for the level to
    // complete.
    steps(s, kLandedSteps);

    EXPECT_TRUE(gm.levelcompletepanel->activeSelf());
    EXPECT_FALSE(gm.levelfailpanel->activeSelf());
    EXPECT_EQ(s.engine().prefs().getInt("Unlocked", 0), level);
    EXPECT_TRUE(gm.panel2->activeSelf());
    for (std::size_t i = 0; i < course.waypoints.size(); ++i) {
        // Marker names count from 1, the course's waypoints from 0.
        const auto& marker = inLevel(s, level, "waypoint" + std::to_string(i + 1));
        EXPECT_EQ(marker.get<SpriteRenderer>()->color, triggerrrrrrtetttstt::kGreen) << i + 1;
    }
    const DeviceLog& log = s.engine().log();
    // These texts must match the game's log lines exactly. The first three may come only once per
    // flight, low altitude not at all, while the collision line may repeat.
    EXPECT_EQ(log.count("triger popup is enter"), 1u);
    EXPECT_EQ(log.count("hit hit"), 1u);
    EXPECT_EQ(log.count("speed slow kero"), 1u);
    EXPECT_EQ(log.count("Low Altitude stay"), 0u);
    EXPECT_GE(log.count("collision working"), 1u);
}

TEST_P(EveryLevel, CirclingLowOverTheCourseFailsTheLevel) {
    const int level = GetParam();
    GameSession s(play::quiet());
    Gamemanagermain& gm = play::openLevel(s, level);
    gm.playbtninstrct();
    auto& bar = *gm.object().get<ScrollBar>();
    // Starts the throttle off zero, so that the zero checked at the end shows that failing reset
    // it.
    bar.setValue(0.5f);
    heldAircraft().transform().setPosition(vec(levelCourse(level).lowAltitude[0].box.centre));
    // The time limit turned into steps at 50 a second, plus 10 steps, or 0.2 s, of margin.
    steps(s, static_cast<int>(trigerlowalitude::kFailAfter) * 50 + 10);

    EXPECT_TRUE(gm.levelfailpanel->activeSelf());
    EXPECT_FALSE(gm.levelcompletepanel->activeSelf());
    EXPECT_EQ(s.engine().clock().timeScale(), 0.0f);
    // Game time now stands still, yet one more frame must leave the throttle switched off and its
    // bar at zero.
    s.runFrames(1, play::kStep);
    EXPECT_FALSE(gm.object().get<ThrottleInput>()->enabled());
    EXPECT_EQ(bar.value(), 0.0f);
}

// Range leaves out its end, so one is added to take in the last level.
INSTANTIATE_TEST_SUITE_P(Courses, EveryLevel, ::testing::Range(levels::kFirst, levels::kLast + 1));

// A careful pilot's time for a course: a slow take-off run, the climb-out and the route at a
// modest cruise, the landing run, the stay on the runway, and time in hand for an autopilot.
TEST(LevelCourses, EveryCourseFitsItsCountdownWithTimeToSpare) {
    constexpr float kTakeOffSeconds = 15.0f;
    constexpr float kCruise = 45.0f;  // m/s
    constexpr float kLandingRunSeconds = 10.0f;
    constexpr float kStaySeconds = 36.0f;
    constexpr float kSpareSeconds = 15.0f;
    for (int level = levels::kFirst; level <= levels::kLast; ++level) {
        SCOPED_TRACE(level);
        const LevelCourse& course = levelCourse(level);
        EXPECT_EQ(course.level, level);
        const auto path = course.flightPath();
        // With six points the loop adds the three legs between points 1 and 4, leaving out the
        // first and the last leg.
        float airborne = 0.0f;
        // From lift-off to touchdown; the parking spot and the landing run are timed apart.
        for (std::size_t i = 2; i + 1 < path.size(); ++i) {
            airborne += glm::distance(vec(path[i - 1]), vec(path[i]));
        }
        // The fixed parts come to 76 s, so 4500 m in the air, 100 s at cruise, would need a
        // countdown of at least 176 s.
        const float needed = kTakeOffSeconds + airborne / kCruise + kLandingRunSeconds +
                             kStaySeconds + kSpareSeconds;
        EXPECT_LE(needed, levelbaseobjects::row(level).seconds);
    }
}

// Each course ends on a straight final approach down the runway's centre line, shallow enough to
// fly, and none is easier than the one before it.
TEST(LevelCourses, CoursesEndOnAStraightInApproachAndGrowHarder) {
    // Starting values that any first level meets; from then on each level is held against the one
    // before.
    float ceilingBefore = 0.0f;
    std::size_t obstaclesBefore = 0;
    float markerBefore = 1e9f;
    for (int level = levels::kFirst; level <= levels::kLast; ++level) {
        SCOPED_TRACE(level);
        const LevelCourse& course = levelCourse(level);
        // Asserted, not just expected, because back() on an empty list is undefined.
        ASSERT_FALSE(course.waypoints.empty());
        ASSERT_FALSE(course.lowAltitude.empty());
        const glm::vec3 fix = vec(course.waypoints.back());
        const glm::vec3 threshold = vec(course.arrival.threshold);
        const glm::vec3 along = vec(course.arrivalDirection());
        const glm::vec3 out = threshold - fix;
        // Distance to the threshold measured along the runway with height left out. What remains
        // of the vector after taking that part away is the sideways offset, which must stay under
        // a metre.
        const float distance = glm::dot(glm::vec3(out.x, 0, out.z), along);
        EXPECT_GE(distance, 900.0f);
        EXPECT_LT(glm::length(glm::vec3(out.x, 0, out.z) - along * distance), 1.0f);
        // tan 5° is about 0.087: from 900 m out a fix 70 m high passes at 0.078, and one 80 m high
        // fails at 0.089.
        EXPECT_LT(fix.y / distance, std::tan(glm::radians(5.0f)));
        EXPECT_GE(course.arrival.length, LevelCourse::kStopDistance + 100.0f);

        float ceiling = 0.0f;
        for (const auto& area : course.lowAltitude) {
            ceiling = std::max(ceiling, area.box.size.y);
        }
        // Equal values are allowed: a level may match the one before but not be easier.
        EXPECT_GE(ceiling, ceilingBefore);
        EXPECT_GE(course.obstacles.size(), obstaclesBefore);
        EXPECT_LE(course.markerSize, markerBefore);
        ceilingBefore = ceiling;
        obstaclesBefore = course.obstacles.size();
        markerBefore = course.markerSize;
    }
}

}  // namespace
}  // namespace ws
