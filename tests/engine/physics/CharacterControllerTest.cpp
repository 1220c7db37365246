/*
 * Drives a CharacterController over a small floor and checks falling, standing, walking off the
 * edge, single large moves, a stopped clock and colliders that must not block it. The fixture
 * builds the scene and keeps pointers to the walker and its controller for the tests. simpleMove()
 * depends on the time of the current frame, so the tests run a frame before calling it, while
 * move() takes a plain displacement.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "support/PhysicsRig.h"

namespace ws {
namespace {

using test::PhysicsRig;

constexpr double kFrame = 1.0 / 60;

// A floor whose top is at y = 0 ending at x = 5, and a character standing at the origin.
class CharacterControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.build([&](Scene& s) {
            rig.block(s, "floor", {0, -0.05f, 0}, {10, 0.1f, 10});
            walker = &s.create("walker");
            // The feet are 1 below the object's position, so the walker starts half a unit above
            // the floor.
            walker->transform().localPosition = {0, 1.5f, 0};
            controller = &walker->add<CharacterController>();
        });
    }
    // The height of the character's feet.
    float feet() const { return walker->transform().position().y - 1.0f; }
    void frame() { rig.engine.frame(kFrame); }

    PhysicsRig rig;
    SceneObject* walker = nullptr;
    CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, FallsOntoTheFloorAndStandsThere) {
    for (int i = 0; i < 120; ++i) {
        frame();
        controller->simpleMove({0, 0, 0});
    }
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(feet(), 0.0f, 2e-3f);
}

TEST_F(CharacterControllerTest, WalksOffTheLedgeAndFalls) {
    // Puts the feet on the floor at once, because grounding is checked from the first frame on.
    walker->transform().localPosition = {0, 1.0f, 0};
    bool groundedOnFloor = true;
    float firstAirborneX = 0;
    // At 3 units a second, 240 frames cover 12 units, and the edge at x = 5 is reached after about
    // 100 of them.
    for (int i = 0; i < 240; ++i) {
        frame();
        controller->simpleMove({3, 0, 0});
        const float x = walker->transform().position().x;
        if (x < 4.4f) {  // the whole foot circle is still over the floor
            groundedOnFloor = groundedOnFloor && controller->isGrounded();
        } else if (!controller->isGrounded() && firstAirborneX == 0) {
            // Zero stands for not airborne yet, so later airborne frames do not overwrite the
            // first position.
            firstAirborneX = x;
        }
    }
    EXPECT_TRUE(groundedOnFloor);
    // It leaves the ground once the capsule's round bottom slips past the edge.
    EXPECT_GT(firstAirborneX, 4.4f);
    EXPECT_LT(firstAirborneX, 5.6f);
    EXPECT_FALSE(controller->isGrounded());
    EXPECT_LT(feet(), -1.0f);
}

TEST_F(CharacterControllerTest, MoveByADisplacementStopsOnTheFloorEvenInOneBigStep) {
    // The feet start at 39 and the move would take them to -61, far through a floor 0.1 thick.
    walker->transform().localPosition = {0, 40, 0};
    frame();
    controller->move({0, -100, 0});
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(feet(), 0.0f, 2e-3f);
    controller->move({0, 0.5f, 0});
    EXPECT_FALSE(controller->isGrounded());
}

TEST_F(CharacterControllerTest, AFrameOfNoTimeMovesNothing) {
    rig.engine.clock().setTimeScale(0.0f);
    frame();
    const glm::vec3 before = walker->transform().position();
    controller->simpleMove({3, 0, 0});
    EXPECT_EQ(walker->transform().position(), before);
}

TEST_F(CharacterControllerTest, TriggersAndItsOwnCollidersDoNotBlockIt) {
    rig.zone(rig.engine.scene(), "zone", {0, 0.5f, 0}, {4, 1, 4});
    walker->add<BoxCollider>();  // its own hull
    walker->transform().localPosition = {0, 3, 0};
    // The feet start at 2 and the zone's top is at 1. Ending at 0 shows that the move went through
    // the zone and stopped at the floor.
    controller->move({0, -5, 0});
    EXPECT_NEAR(feet(), 0.0f, 2e-3f);
}

}  // namespace
}  // namespace ws
