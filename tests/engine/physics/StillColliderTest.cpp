/*
 * Checks that a box collider marked still keeps sensing with the world volume its whole parent
 * chain gave it, and that changes made after markMoving() are picked up at the next step. Each
 * test builds a fresh StillZone, steps its rig and compares the journal lines of that step with
 * the expected ones, while cachedBounds() shows the volume kept between steps. The order matters:
 * markMoving() comes before a change and markStill() after it, and builds without NDEBUG stop when
 * a still collider has moved without that call.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "support/PhysicsRig.h"

namespace ws {
namespace {

using test::Journal;
using test::PhysicsRig;
using test::Sensor;

void expectNear(const glm::vec3& got, const glm::vec3& want) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(got[i], want[i], 1e-4f) << "axis " << i;
    }
}

// A zone marked still, under a group that is moved, turned a quarter about y and doubled, so its
// volume depends on the whole chain, its centre and its size; and a probe the test places. The
// zone's world box is 2 m wide round (110, 2, 0).
struct StillZone {
    // The numbers follow from scale, then turn, then move: the box centre (0, 1, 5) in the group's
    // space doubles to (0, 2, 10), the quarter turn about y carries z onto x to give (10, 2, 0),
    // and the group's position makes it (110, 2, 0).
    StillZone() {
        rig.build([&](Scene& s) {
            group = &s.create("group");
            group->transform().localPosition = {100.0f, 0.0f, 0.0f};
            group->transform().localRotation =
                glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
            group->transform().localScale = {2.0f, 2.0f, 2.0f};
            zone = &s.create("zone", group);
            zone->transform().localPosition = {0.0f, 0.0f, 5.0f};
            box = &zone->add<BoxCollider>();
            box->size = {1.0f, 1.0f, 1.0f};
            box->center = {0.0f, 1.0f, 0.0f};
            box->isTrigger = true;
            box->markStill();
            zone->add<Sensor>(rig.journal);
            probe = &rig.probe(s, "probe", kInside, 0.1f);
        });
    }

    static constexpr glm::vec3 kInside{110.0f, 2.0f, 0.0f};
    PhysicsRig rig;
    SceneObject* group = nullptr;
    SceneObject* zone = nullptr;
    BoxCollider* box = nullptr;
    SceneObject* probe = nullptr;
};

TEST(StillColliderTest, KeepsTheVolumeOfTheWholeChainAndSensesThere) {
    StillZone t;
    EXPECT_EQ(t.rig.step(), (Journal{"zone enter probe", "zone stay probe"}));
    expectNear(t.box->cachedBounds().min, {109.0f, 1.0f, -1.0f});
    expectNear(t.box->cachedBounds().max, {111.0f, 3.0f, 1.0f});
    // The box ends at x = 111 and the probe's radius is 0.1, so at 112 it is clear of the zone.
    t.probe->transform().localPosition = {112.0f, 2.0f, 0.0f};
    EXPECT_EQ(t.rig.step(), (Journal{"zone leave probe"}));
    EXPECT_TRUE(t.box->still());
}

// After markMoving() the zone is moved and the probe put where only the moved zone reaches: had
// the move gone unseen, the probe would leave.
TEST(StillColliderTest, MovingItAfterMarkMovingIsSeenAtTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(StillZone&)> move;
        // Must lie in the changed box but outside the one from before. In the size case, 4 along
        // local z doubles to 8 m along world x, so the box spans 106 to 114 and 113.5 is new
        // ground beyond 111.
        glm::vec3 nowInside;
    };
    const Case cases[] = {
        {"its own position",
         [](StillZone& t) {
             t.zone->transform().localPosition = {0.0f, 0.0f, 20.0f};
         },
         {140.0f, 2.0f, 0.0f}},
        {"a parent's position",
         [](StillZone& t) {
             t.group->transform().localPosition = {0.0f, 0.0f, 50.0f};
         },
         {10.0f, 2.0f, 50.0f}},
        {"a parent's turn",
         [](StillZone& t) { t.group->transform().localRotation = glm::quat(1, 0, 0, 0); },
         {100.0f, 2.0f, 10.0f}},
        {"a parent's scale",
         [](StillZone& t) {
             t.group->transform().localScale = {3.0f, 3.0f, 3.0f};
         },
         {115.0f, 3.0f, 0.0f}},
        {"its centre",
         [](StillZone& t) {
             t.box->center = {0.0f, 10.0f, 0.0f};
         },
         {110.0f, 20.0f, 0.0f}},
        {"its size",
         [](StillZone& t) {
             t.box->size = {1.0f, 1.0f, 4.0f};
         },
         {113.5f, 2.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StillZone t;
        EXPECT_EQ(t.rig.step(), (Journal{"zone enter probe", "zone stay probe"}));
        t.box->markMoving();
        c.move(t);
        t.probe->transform().localPosition = c.nowInside;
        EXPECT_EQ(t.rig.step(), (Journal{"zone stay probe"}));
        EXPECT_FALSE(t.box->still());
        const Aabb now = t.box->worldShape().bounds();
        expectNear(t.box->cachedBounds().min, now.min);
        expectNear(t.box->cachedBounds().max, now.max);
        // Still again where it now stands, and kept there.
        t.box->markStill();
        EXPECT_EQ(t.rig.step(), (Journal{"zone stay probe"}));
        t.probe->transform().localPosition = {0.0f, -50.0f, 0.0f};
        EXPECT_EQ(t.rig.step(), (Journal{"zone leave probe"}));
    }
}

#ifndef NDEBUG
// Runs inside EXPECT_DEATH: the first step takes in the still volume, then the parent moves with
// no markMoving(), so the second step must end the process.
void moveAStillOneUnannounced() {
    StillZone t;
    t.rig.step();
    t.group->transform().localPosition = {0.0f, 0.0f, 0.0f};
    t.rig.step();
}

TEST(StillColliderDeathTest, DebugBuildsStopAtAStillOneMovedUnannouncedAndNameIt) {
    // The threadsafe style starts the test binary afresh for the dying statement instead of going
    // on in a plain fork, which matters if other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(moveAStillOneUnannounced(), "\"group/zone\" is marked still but has moved");
}
#endif

}  // namespace
}  // namespace ws
