/*
 * Checks overlaps() for oriented boxes and spheres, and penetration() for a capsule against
 * either, using tables of shapes worked out by hand. The overlap cases are asked in both orders,
 * because the answer must not depend on which shape comes first. Boxes or balls that just touch
 * count as overlapping, whereas a capsule resting exactly on a floor is no hit. A reported
 * push-out is also applied to the capsule to see that it really frees it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Overlap.h"

namespace ws {
namespace {

// Takes half extents, not full sizes. The right-hand quaternion acts first, so the box is rolled
// about z and then yawed about y.
Obb box(glm::vec3 at, glm::vec3 half, float yawDegrees = 0.0f, float rollDegrees = 0.0f) {
    const glm::quat q = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)) *
                        glm::angleAxis(glm::radians(rollDegrees), glm::vec3(0, 0, 1));
    return {at, half, glm::mat3_cast(q)};
}

// The long axis runs diagonally in the xy plane, and u and v are unit vectors square to it, turned
// 45° about it. Along the diagonal the rod therefore reaches 0.141 from its centre, and the cube's
// edge reaches 1.414. An offset of 1.2 puts the centre at 1.697, leaving a gap (1.556 against
// 1.414); 1.05 puts it at 1.485, and the two overlap (1.343 against 1.414).
Obb rod(float offset) {
    const float h = std::sqrt(0.5f);
    const glm::vec3 along(h, -h, 0);
    const glm::vec3 u(0.5f, 0.5f, h);
    const glm::vec3 v(-0.5f, -0.5f, h);
    return {{offset, offset, 0}, {3, 0.1f, 0.1f}, glm::mat3(along, u, v)};
}

TEST(Overlap, BoxesBySeparatingAxes) {
    struct Case {
        const char* name;
        Obb a, b;
        bool overlap;
    };
    const Case cases[] = {
        {"apart on x", box({0, 0, 0}, {1, 1, 1}), box({2.1f, 0, 0}, {1, 1, 1}), false},
        {"faces touching", box({0, 0, 0}, {1, 1, 1}), box({2, 0, 0}, {1, 1, 1}), true},
        {"one inside the other", box({0, 0, 0}, {5, 5, 5}), box({1, 1, 1}, {1, 1, 1}), true},
        // A cube turned 45° reaches 1.414 along x, so it touches at 2.4 but not at 2.5.
        {"turned corner reaches", box({0, 0, 0}, {1, 1, 1}), box({2.4f, 0, 0}, {1, 1, 1}, 45),
         true},
        {"turned corner short", box({0, 0, 0}, {1, 1, 1}), box({2.5f, 0, 0}, {1, 1, 1}, 45), false},
        // A rod laid diagonally past the cube's vertical edge and twisted about itself: no face
        // of either separates them, only the cross product of the edge and the rod does.
        {"edge-edge axis separates", box({0, 0, 0}, {1, 1, 1}), rod(1.2f), false},
        {"edge-edge axis, closer", box({0, 0, 0}, {1, 1, 1}), rod(1.05f), true},
        {"thin floor and a plank across it", box({0, 0, 0}, {5, 0.05f, 5}),
         box({0, 0.1f, 0}, {3, 0.1f, 0.1f}, 30, 10), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(overlaps(c.a, c.b), c.overlap);
        EXPECT_EQ(overlaps(c.b, c.a), c.overlap);
    }
}

TEST(Overlap, BallsAgainstBoxesAndBalls) {
    struct Case {
        const char* name;
        Shape a, b;
        bool overlap;
    };
    const Obb cube = box({0, 0, 0}, {1, 1, 1});
    // In the turned box case the ball's near side is at x = 1.3. A cube turned 45° reaches 1.414
    // and is hit, while an unturned one would end at 1 and be missed.
    const Case cases[] = {
        {"ball off a face", Shape::of(cube), Shape::of(Sphere{{1.6f, 0, 0}, 0.5f}), false},
        {"ball on a face", Shape::of(cube), Shape::of(Sphere{{1.4f, 0, 0}, 0.5f}), true},
        // Off the corner the distance is diagonal: 0.35 along each axis is 0.61 away.
        {"ball off a corner", Shape::of(cube), Shape::of(Sphere{{1.35f, 1.35f, 1.35f}, 0.5f}),
         false},
        {"ball inside", Shape::of(cube), Shape::of(Sphere{{0.2f, 0, 0}, 0.1f}), true},
        {"turned box", Shape::of(box({0, 0, 0}, {1, 1, 1}, 45)),
         Shape::of(Sphere{{1.8f, 0, 0}, 0.5f}), true},
        {"balls apart", Shape::of(Sphere{{0, 0, 0}, 1}), Shape::of(Sphere{{2.1f, 0, 0}, 1}), false},
        {"balls touching", Shape::of(Sphere{{0, 0, 0}, 1}), Shape::of(Sphere{{0, 2, 0}, 1}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(overlaps(c.a, c.b), c.overlap);
        EXPECT_EQ(overlaps(c.b, c.a), c.overlap);
    }
}

TEST(Penetration, CapsulePushOutsPointAwayAndClearTheShape) {
    struct Case {
        const char* name;
        Capsule capsule;
        Shape shape;
        bool hit;
        glm::vec3 normal;
        float depth;
    };
    const Shape floor = Shape::of(box({0, -0.5f, 0}, {10, 0.5f, 10}));
    // The depth is the radius less the distance from the core segment to the shape: sunk to 0.4
    // above the floor gives 0.5 - 0.4 = 0.1. Once the core is inside, the way out is added
    // instead. In the thin floor its lowest point is 0.06 below the top, giving 0.56, while
    // leaving through the bottom would take 0.07 + 0.5 = 0.57.
    const Case cases[] = {
        {"resting above the floor", {{0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f}, floor, false, {}, 0},
        {"sunk 0.1 into the floor",
         {{0, 0.4f, 0}, {0, 1.4f, 0}, 0.5f},
         floor,
         true,
         {0, 1, 0},
         0.1f},
        {"against a wall",
         {{0.4f, 0, 0}, {0.4f, 1, 0}, 0.5f},
         Shape::of(box({-1, 0, 0}, {1, 5, 5})),
         true,
         {1, 0, 0},
         0.1f},
        // Over an edge the push is along the diagonal, not a face.
        {"on an edge",
         {{1.2f, 0.2f, 0}, {1.2f, 1.2f, 0}, 0.5f},
         Shape::of(box({0, -1, 0}, {1, 1, 5})),
         true,
         glm::normalize(glm::vec3(0.2f, 0.2f, 0)),
         0.5f - glm::length(glm::vec3(0.2f, 0.2f, 0))},
        {"lying along the floor",
         {{-1, 0.3f, 0}, {1, 0.3f, 0}, 0.5f},
         floor,
         true,
         {0, 1, 0},
         0.2f},
        // Core segment inside a thin floor, nearer its top: out through the top.
        {"core inside a thin floor",
         {{0, -0.01f, 0}, {0, 0.02f, 0}, 0.5f},
         Shape::of(box({0, 0, 0}, {5, 0.05f, 5})),
         true,
         {0, 1, 0},
         0.56f},
        {"ball below a ball",
         {{0, 0, 0}, {0, 1, 0}, 0.5f},
         Shape::of(Sphere{{0, -0.8f, 0}, 0.5f}),
         true,
         {0, 1, 0},
         0.2f},
        {"beside a ball",
         {{0, 0, 0}, {0, 1, 0}, 0.5f},
         Shape::of(Sphere{{1.1f, 0.5f, 0}, 0.5f}),
         false,
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Contact got = penetration(c.capsule, c.shape);
        ASSERT_EQ(got.hit, c.hit);
        // A miss has only placeholder values for the normal and depth in the table, so they are
        // not compared.
        if (!c.hit) {
            continue;
        }
        // Both normals being of unit length, a dot product within 0.001 of 1 allows a tilt of
        // about 2.5 degrees.
        EXPECT_NEAR(glm::dot(got.normal, c.normal), 1.0f, 1e-3f);
        EXPECT_NEAR(got.depth, c.depth, 1e-3f);
        // Moved by the push-out (plus a hair), the capsule is free.
        const Capsule freed = c.capsule.moved(got.normal * (got.depth + 1e-3f));
        // A normal pointing the wrong way or a depth that is too small would leave the capsule
        // still overlapping here.
        EXPECT_FALSE(penetration(freed, c.shape).hit);
    }
}

}  // namespace
}  // namespace ws
