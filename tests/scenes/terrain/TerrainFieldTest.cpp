/*
 * Samples the generated land of the levels on grids and along the flight paths, and checks that it
 * is repeatable, flat where the aircraft flies, and hilly and varied elsewhere. The land is a
 * function of position, so the tests query points directly and need no scene or session.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "levels/LevelCourses.h"
#include "scenes/terrain/TerrainField.h"
#include "shared/LevelNumber.h"

namespace ws {
namespace {

glm::vec3 vec(const LevelCourse::Point& p) {
    return {p.x, p.y, p.z};
}

TEST(TerrainField, TheSameLevelGivesTheSameLandEveryTime) {
    for (const int level : {1, 9, 20}) {
        // Two separately built fields must agree to the last bit, hence exact comparison of
        // floats.
        const TerrainField a = TerrainField::forLevel(level);
        const TerrainField b = TerrainField::forLevel(level);
        for (float x = -6000.0f; x <= 6000.0f; x += 370.0f) {
            for (float z = -6000.0f; z <= 8000.0f; z += 410.0f) {
                ASSERT_EQ(a.height(x, z), b.height(x, z)) << level << " at " << x << ", " << z;
                ASSERT_EQ(a.cover(x, z), b.cover(x, z));
                ASSERT_EQ(a.scatter(x, z, 3), b.scatter(x, z, 3));
            }
        }
    }
}

TEST(TerrainField, AnotherSeedGivesOtherLand) {
    const TerrainField a(1, {});
    const TerrainField b(2, {});
    int differ = 0;
    // Takes 20 points, of which at least 16 must differ; a few may agree by chance or where both
    // are flat.
    for (float x = 0.0f; x < 10000.0f; x += 500.0f) {
        differ += a.height(x, 3000.0f) != b.height(x, 3000.0f) ? 1 : 0;
    }
    EXPECT_GT(differ, 15);
}

// The hills are scenery the aircraft cannot touch, so none may rise anywhere near the route, the
// runways or the low-altitude areas, where a player flies low.
TEST(TerrainField, EveryLevelIsFlatAlongItsWholeFlightPath) {
    for (int level = levels::kFirst; level <= levels::kLast; ++level) {
        SCOPED_TRACE(level);
        const TerrainField land = TerrainField::forLevel(level);
        const LevelCourse& course = levelCourse(level);
        const auto path = course.flightPath();
        for (std::size_t i = 1; i < path.size(); ++i) {
            const glm::vec3 a = vec(path[i - 1]);
            const glm::vec3 b = vec(path[i]);
            // The added 1 keeps samples at most 20 m apart and n above zero, so two equal points
            // cannot cause a division by zero. A 90 m leg gives n = 5 and samples every 18 m.
            const int n = static_cast<int>(glm::distance(a, b) / 20.0f) + 1;
            for (int k = 0; k <= n; ++k) {
                const glm::vec3 p = a + (b - a) * (static_cast<float>(k) / n);
                // 300 m either side of the line: the room an autopilot's turn or a player needs.
                for (const float side : {-300.0f, 0.0f, 300.0f}) {
                    // Offsets go along both world axes, so a leg along either one is checked to
                    // its sides as well as ahead and behind.
                    ASSERT_EQ(land.height(p.x + side, p.z), 0.0f) << "leg " << i;
                    ASSERT_EQ(land.height(p.x, p.z + side), 0.0f) << "leg " << i;
                }
            }
        }
        for (const auto& area : course.lowAltitude) {
            EXPECT_EQ(land.height(area.box.centre.x, area.box.centre.z), 0.0f);
        }
    }
}

TEST(TerrainField, EveryLevelHasHillsAndVariedGroundAwayFromTheRoute) {
    for (int level = levels::kFirst; level <= levels::kLast; ++level) {
        SCOPED_TRACE(level);
        const TerrainField land = TerrainField::forLevel(level);
        float highest = 0.0f;
        std::set<TerrainField::Cover> covers;
        // A 200 m grid of 81 by 91 points. The height limits hold at every one, while a single
        // point above 100 m is enough to count as hills.
        for (float x = -8000.0f; x <= 8000.0f; x += 200.0f) {
            for (float z = -8000.0f; z <= 10000.0f; z += 200.0f) {
                const float h = land.height(x, z);
                EXPECT_GE(h, 0.0f);
                EXPECT_LE(h, TerrainField::kHighest);
                highest = std::max(highest, h);
                covers.insert(land.cover(x, z));
            }
        }
        // Checked after the whole grid, as the peak and the kinds of cover may lie anywhere on it.
        EXPECT_GT(highest, 100.0f);
        EXPECT_TRUE(covers.count(TerrainField::Cover::Forest));
        EXPECT_GE(covers.size(), 4u);
    }
}

}  // namespace
}  // namespace ws
