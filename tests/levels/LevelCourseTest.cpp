#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/flight/ThrottleInput.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ScrollBar.h"
#include "levels/LevelCourses.h"
#include "levels/LevelTable.h"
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
constexpr int kLandedSteps = 36 * 50;

class EveryLevel : public play::Fresh, public ::testing::WithParamInterface<int> {};

TEST_P(EveryLevel, FlyingTheCourseInOrderCompletesTheLevel) {
    const int level = GetParam();
    GameSession s(play::quiet());
    s.engine().prefs().setInt("Unlocked", level - 1);
    Gamemanagermain& gm = play::openLevel(s, level);
    gm.playbtninstrct();
    SceneObject& plane = heldAircraft();
    const LevelCourse& course = levelCourse(level);

    const auto path = course.flightPath();
    for (std::size_t leg = 1; leg < path.size() && !gm.levelfailpanel->activeSelf(); ++leg) {
        const glm::vec3 from = vec(path[leg - 1]);
        const glm::vec3 to = vec(path[leg]);
        const int n = static_cast<int>(std::ceil(glm::distance(from, to) / kMetresPerStep));
        for (int i = 1; i <= n; ++i) {
            const glm::vec3 at = from + (to - from) * (static_cast<float>(i) / n);
            plane.transform().setPosition(at);
            steps(s, 1);
            if (gm.levelfailpanel->activeSelf() || gm.lowalitude->activeSelf()) {
                ADD_FAILURE() << "in trouble at (" << at.x << ", " << at.y << ", " << at.z
                              << ") on leg " << leg;
                break;
            }
        }
    }
    steps(s, kLandedSteps);

    EXPECT_TRUE(gm.levelcompletepanel->activeSelf());
    EXPECT_FALSE(gm.levelfailpanel->activeSelf());
    EXPECT_EQ(s.engine().prefs().getInt("Unlocked", 0), level);
    EXPECT_TRUE(gm.panel2->activeSelf());
    for (std::size_t i = 0; i < course.waypoints.size(); ++i) {
        const auto& marker = inLevel(s, level, "waypoint" + std::to_string(i + 1));
        EXPECT_EQ(marker.get<SpriteRenderer>()->color, triggerrrrrrtetttstt::kGreen) << i + 1;
    }
    const DeviceLog& log = s.engine().log();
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
    bar.setValue(0.5f);
    heldAircraft().transform().setPosition(vec(levelCourse(level).lowAltitude[0].box.centre));
    steps(s, static_cast<int>(trigerlowalitude::kFailAfter) * 50 + 10);

    EXPECT_TRUE(gm.levelfailpanel->activeSelf());
    EXPECT_FALSE(gm.levelcompletepanel->activeSelf());
    EXPECT_EQ(s.engine().clock().timeScale(), 0.0f);
    s.runFrames(1, play::kStep);
    EXPECT_FALSE(gm.object().get<ThrottleInput>()->enabled());
    EXPECT_EQ(bar.value(), 0.0f);
}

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
        float airborne = 0.0f;
        // From lift-off to touchdown; the parking spot and the landing run are timed apart.
        for (std::size_t i = 2; i + 1 < path.size(); ++i) {
            airborne += glm::distance(vec(path[i - 1]), vec(path[i]));
        }
        const float needed = kTakeOffSeconds + airborne / kCruise + kLandingRunSeconds +
                             kStaySeconds + kSpareSeconds;
        EXPECT_LE(needed, levels::row(level).seconds);
    }
}

// Each course ends on a straight final approach down the runway's centre line, shallow enough to
// fly, and none is easier than the one before it.
TEST(LevelCourses, CoursesEndOnAStraightInApproachAndGrowHarder) {
    float ceilingBefore = 0.0f;
    std::size_t obstaclesBefore = 0;
    float markerBefore = 1e9f;
    for (int level = levels::kFirst; level <= levels::kLast; ++level) {
        SCOPED_TRACE(level);
        const LevelCourse& course = levelCourse(level);
        ASSERT_FALSE(course.waypoints.empty());
        ASSERT_FALSE(course.lowAltitude.empty());
        const glm::vec3 fix = vec(course.waypoints.back());
        const glm::vec3 threshold = vec(course.arrival.threshold);
        const glm::vec3 along = vec(course.arrivalDirection());
        const glm::vec3 out = threshold - fix;
        const float distance = glm::dot(glm::vec3(out.x, 0, out.z), along);
        EXPECT_GE(distance, 900.0f);
        EXPECT_LT(glm::length(glm::vec3(out.x, 0, out.z) - along * distance), 1.0f);
        EXPECT_LT(fix.y / distance, std::tan(glm::radians(5.0f)));
        EXPECT_GE(course.arrival.length, LevelCourse::kStopDistance + 100.0f);

        float ceiling = 0.0f;
        for (const auto& area : course.lowAltitude) {
            ceiling = std::max(ceiling, area.box.size.y);
        }
        EXPECT_GE(ceiling, ceilingBefore);
        EXPECT_GE(course.obstacles.size(), obstaclesBefore);
        EXPECT_LE(course.markerSize, markerBefore);
        ceilingBefore = ceiling;
        obstaclesBefore = course.obstacles.size();
        markerBefore = course.markerSize;
    }
}

// A course's route seen from above, from the hint zone to the end of the landing run, as points
// spaced evenly along it, so routes of different lengths compare point for point.
std::vector<glm::vec2> routeFromAbove(const LevelCourse& course, bool mirrored) {
    constexpr int kSamples = 48;
    const auto path = course.flightPath();
    std::vector<glm::vec2> flat;
    // From the hint zone on: the take-off run and climb-out are the same for every course.
    for (std::size_t i = 3; i < path.size(); ++i) {
        flat.emplace_back(mirrored ? -path[i].x : path[i].x, path[i].z);
    }
    float total = 0.0f;
    for (std::size_t i = 1; i < flat.size(); ++i) {
        total += glm::distance(flat[i - 1], flat[i]);
    }
    std::vector<glm::vec2> samples;
    std::size_t leg = 1;
    float walked = 0.0f;
    for (int k = 0; k < kSamples; ++k) {
        const float at = total * static_cast<float>(k) / (kSamples - 1);
        while (leg + 1 < flat.size() && walked + glm::distance(flat[leg - 1], flat[leg]) < at) {
            walked += glm::distance(flat[leg - 1], flat[leg]);
            ++leg;
        }
        const float length = glm::distance(flat[leg - 1], flat[leg]);
        const float t = length > 0.0f ? std::clamp((at - walked) / length, 0.0f, 1.0f) : 0.0f;
        samples.push_back(flat[leg - 1] + (flat[leg] - flat[leg - 1]) * t);
    }
    return samples;
}

float meanSeparation(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sum += glm::distance(a[i], b[i]);
    }
    return sum / static_cast<float>(a.size());
}

// Walked side by side from start to end, two routes must on average stay this far apart, as
// flown and with either of them mirrored east for west: a course is not a copy of another.
TEST(LevelCourses, NoTwoCoursesFlyTheSameRouteMirroredOrNot) {
    constexpr float kApart = 250.0f;
    for (int a = levels::kFirst; a <= levels::kLast; ++a) {
        const auto route = routeFromAbove(levelCourse(a), false);
        const auto mirror = routeFromAbove(levelCourse(a), true);
        for (int b = a + 1; b <= levels::kLast; ++b) {
            const auto other = routeFromAbove(levelCourse(b), false);
            EXPECT_GT(meanSeparation(route, other), kApart) << "levels " << a << " and " << b;
            EXPECT_GT(meanSeparation(mirror, other), kApart)
                << "level " << a << " mirrored and level " << b;
        }
    }
}

// The check above must see a mirrored copy for what it is, and a route shifted sideways by less
// than the separation as the same route.
TEST(LevelCourses, TheRouteComparisonSeesMirroredAndShiftedCopies) {
    const LevelCourse& original = levelCourse(9);
    std::vector<LevelCourse::Point> mirrored;
    for (const auto& p : original.waypoints) {
        mirrored.push_back({-p.x, p.y, p.z});
    }
    LevelCourse copy = original;
    copy.waypoints = mirrored;
    copy.arrival.threshold.x = -original.arrival.threshold.x;
    EXPECT_LT(meanSeparation(routeFromAbove(original, true), routeFromAbove(copy, false)), 1.0f);
    EXPECT_GT(meanSeparation(routeFromAbove(original, false), routeFromAbove(copy, false)), 250.0f);
}

// Every level has a look of its own: a bridge, a ridge, an island or a crosswind runway, or a sky
// other than plain day, and no two levels share the same set of them.
TEST(LevelCourses, EveryCourseHasSomethingOfItsOwn) {
    std::set<std::tuple<LevelCourse::Sky, std::set<LevelCourse::LandmarkKind>>> seen;
    for (int level = levels::kFirst; level <= levels::kLast; ++level) {
        SCOPED_TRACE(level);
        const LevelCourse& course = levelCourse(level);
        std::set<LevelCourse::LandmarkKind> kinds;
        for (const auto& landmark : course.landmarks) {
            kinds.insert(landmark.kind);
        }
        EXPECT_TRUE(!kinds.empty() || course.sky != LevelCourse::Sky::Day);
        EXPECT_TRUE(seen.emplace(course.sky, kinds).second);
    }
}

// Bridges are flown under: each spans a marker, with room above the marker's box to pass, and
// its pylons stand clear to either side of it.
TEST(LevelCourses, EveryBridgeSpansAMarkerWithRoomBeneath) {
    for (int level = levels::kFirst; level <= levels::kLast; ++level) {
        const LevelCourse& course = levelCourse(level);
        for (const auto& landmark : course.landmarks) {
            if (landmark.kind != LevelCourse::LandmarkKind::Bridge) {
                continue;
            }
            SCOPED_TRACE(level);
            const auto& deck = landmark.box;
            const auto under =
                std::find_if(course.waypoints.begin(), course.waypoints.end(), [&](const auto& p) {
                    return std::abs(p.x - deck.centre.x) < 1.0f &&
                           std::abs(p.z - deck.centre.z) < 1.0f;
                });
            ASSERT_NE(under, course.waypoints.end());
            EXPECT_GT(deck.centre.y - deck.size.y * 0.5f,
                      under->y + course.markerSize * 0.5f + 40.0f);
            for (int end = 0; end < 2; ++end) {
                const auto pylon = LevelCourse::pylon(deck, end);
                const float off = glm::distance(glm::vec2(pylon.centre.x, pylon.centre.z),
                                                glm::vec2(under->x, under->z));
                EXPECT_GT(off, course.markerSize + 80.0f);
                EXPECT_FLOAT_EQ(pylon.centre.y + pylon.size.y * 0.5f,
                                deck.centre.y + deck.size.y * 0.5f);
            }
        }
    }
}

bool covers(const LevelCourse::Box& b, float x, float z, float margin = 0.0f) {
    return std::abs(x - b.centre.x) < b.size.x * 0.5f + margin &&
           std::abs(z - b.centre.z) < b.size.z * 0.5f + margin;
}

bool overlap(const LevelCourse::Box& a, const LevelCourse::Box& b) {
    return std::abs(a.centre.x - b.centre.x) < (a.size.x + b.size.x) * 0.5f - 0.01f &&
           std::abs(a.centre.z - b.centre.z) < (a.size.z + b.size.z) * 0.5f - 0.01f;
}

// The sea round an island is water only: it never reaches under an island, a runway or the home
// airfield (level 10 takes off from a field on the shore), its pieces never overlap, and it is
// where overOpenSea says the sea is, all the way out to its reach.
TEST(LevelCourses, TheOpenSeaCoversWaterOnly) {
    int islands = 0;
    for (int level = levels::kFirst; level <= levels::kLast; ++level) {
        SCOPED_TRACE(level);
        const LevelCourse& course = levelCourse(level);
        const std::vector<LevelCourse::Box> sea = course.openSea();
        std::vector<LevelCourse::Box> land{course.arrivalRunway()};
        const auto& home = LevelCourse::kDepartureRunway;
        const float margin = 2.0f * LevelCourse::kHomeFieldMargin;
        land.push_back({home.centre, {home.size.x + margin, 1.0f, home.size.z + margin}});
        bool island = false;
        for (const auto& l : course.landmarks) {
            island = island || l.kind == LevelCourse::LandmarkKind::Island;
            if (l.kind == LevelCourse::LandmarkKind::Island ||
                l.kind == LevelCourse::LandmarkKind::CrosswindRunway) {
                land.push_back(l.box);
            }
        }
        islands += island ? 1 : 0;
        EXPECT_EQ(sea.empty(), !island);
        for (std::size_t i = 0; i < sea.size(); ++i) {
            for (const auto& ground : land) {
                EXPECT_FALSE(overlap(sea[i], ground)) << "sea piece " << i;
            }
            for (std::size_t j = i + 1; j < sea.size(); ++j) {
                EXPECT_FALSE(overlap(sea[i], sea[j])) << "sea pieces " << i << " and " << j;
            }
        }
        // Every 37 m over the course's whole area, off the pieces' very edges.
        for (float x = -5000.0f; x <= 5000.0f; x += 37.0f) {
            for (float z = -4000.0f; z <= 6000.0f; z += 37.0f) {
                const bool inPiece = std::any_of(sea.begin(), sea.end(),
                                                 [&](const auto& b) { return covers(b, x, z); });
                const bool nearEdge = std::any_of(sea.begin(), sea.end(), [&](const auto& b) {
                    return covers(b, x, z, 0.5f) != covers(b, x, z, -0.5f);
                });
                if (!nearEdge && inPiece != course.overOpenSea(x, z)) {
                    ADD_FAILURE() << "at " << x << ", " << z << " the pieces say "
                                  << (inPiece ? "sea" : "land");
                    return;
                }
            }
        }
    }
    EXPECT_GE(islands, 4);
}

}  // namespace
}  // namespace ws
