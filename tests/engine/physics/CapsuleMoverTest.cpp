/*
 * Moves upright capsules against fixed solids with CapsuleMover and checks the end position, the
 * grounded flag and the reported displacement. move() changes the capsule it is given, so the
 * tests read the position from the capsule and the rest from the returned result. A table covers
 * single moves on a floor and against a wall; two further tests cover falls onto thin solids.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleMover.h"

namespace ws {
namespace {

// A character 2 m tall, 0.5 m in radius, feet at `feet`.
Capsule standing(glm::vec3 feet) {
    // The end points are the centres of the round ends, one radius inside the full height: 0.5 and
    // 1.5 above the feet for a span of 0 to 2.
    return {feet + glm::vec3(0, 0.5f, 0), feet + glm::vec3(0, 1.5f, 0), 0.5f};
}

Shape slab(glm::vec3 at, glm::vec3 size) {
    return Shape::of(Obb{at, size * 0.5f, glm::mat3(1.0f)});
}

TEST(CapsuleMover, MovesEndWhereTheSolidsAllow) {
    struct Case {
        const char* name;
        glm::vec3 feet;
        glm::vec3 move;
        std::vector<Shape> solids;
        glm::vec3 feetAfter;
        bool grounded;
    };
    const Shape floor = slab({0, -0.5f, 0}, {20, 1, 20});
    const Shape wall = slab({2.5f, 2, 0}, {1, 6, 20});  // face at x = 2
    // The wall cases end at x = 1.5, the face less the 0.5 radius. The floor reaches x = 10, so a
    // move to 12 leaves it altogether.
    const Case cases[] = {
        {"free fall in the open", {0, 5, 0}, {0, -1, 0}, {floor}, {0, 4, 0}, false},
        {"lands on the floor", {0, 0.3f, 0}, {0, -1, 0}, {floor}, {0, 0, 0}, true},
        {"pressed onto the floor", {0, 0, 0}, {0, -0.01f, 0}, {floor}, {0, 0, 0}, true},
        {"walks along the floor", {0, 0, 0}, {1, -0.01f, 0}, {floor}, {1, 0, 0}, true},
        {"stops at a wall", {0, 0, 0}, {3, -0.01f, 0}, {floor, wall}, {1.5f, 0, 0}, true},
        {"slides along a wall", {1, 0, 0}, {2, -0.01f, 2}, {floor, wall}, {1.5f, 0, 2}, true},
        {"a wall alone is not ground", {1, 3, 0}, {2, 0, 0}, {wall}, {1.5f, 3, 0}, false},
        {"steps off a ledge", {0, 0, 0}, {12, 0, 0}, {floor}, {12, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Capsule capsule = standing(c.feet);
        const CapsuleMover::Result r = CapsuleMover{}.move(capsule, c.move, c.solids);
        const glm::vec3 feet = capsule.a - glm::vec3(0, 0.5f, 0);
        EXPECT_NEAR(feet.x, c.feetAfter.x, 2e-3f);
        EXPECT_NEAR(feet.y, c.feetAfter.y, 2e-3f);
        EXPECT_NEAR(feet.z, c.feetAfter.z, 2e-3f);
        EXPECT_EQ(r.grounded, c.grounded);
        // The result must report the movement made, not the one asked for: about 1.5 along x at
        // the wall, where 3 was asked.
        EXPECT_NEAR(glm::length(r.moved - (feet - c.feet)), 0.0f, 1e-5f);
    }
}

TEST(CapsuleMover, FallingFastDoesNotPassThroughAThinFloor) {
    const std::vector<Shape> floor{slab({0, 0, 0}, {10, 0.1f, 10})};  // top at y = 0.05
    // Per-frame drops at 60 fps: 3, 30, 120 and 600 m/s.
    for (const float drop : {0.05f, 0.5f, 2.0f, 10.0f}) {
        SCOPED_TRACE(drop);
        // With a drop of 10 the feet go to 10.37, 0.37 and then -9.63 unless stopped. That would
        // put the whole capsule below the floor, so testing the end position alone would miss the
        // hit.
        Capsule capsule = standing({0, 20.37f, 0});
        bool grounded = false;
        for (int frame = 0; frame < 2000 && !grounded; ++frame) {
            grounded = CapsuleMover{}.move(capsule, {0, -drop, 0}, floor).grounded;
        }
        EXPECT_TRUE(grounded);
        EXPECT_NEAR(capsule.a.y - 0.5f, 0.05f, 2e-3f);
    }
}

TEST(CapsuleMover, ASmallCapsuleFallingOntoAThinBeamLandsOnIt) {
    const std::vector<Shape> beam{slab({0, 0, 0}, {0.1f, 0.1f, 4})};
    Capsule capsule{{0, 5, 0}, {0, 5.2f, 0}, 0.1f};
    const CapsuleMover::Result r = CapsuleMover{}.move(capsule, {0, -10, 0}, beam);
    EXPECT_TRUE(r.grounded);
    EXPECT_NEAR(capsule.a.y, 0.15f, 2e-3f);
}

}  // namespace
}  // namespace ws
