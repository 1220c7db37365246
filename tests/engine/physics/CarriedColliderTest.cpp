#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "support/PhysicsRig.h"

namespace ws {
namespace {

using test::Journal;
using test::PhysicsRig;
using test::Sensor;

// A trigger zone under a group, a solid block reaching into the zone but not to the probe, and a
// probe on a body in the middle of the zone; beyond them a row of still boxes, enough for the
// world to file the still ones in its grid. Built once with the scenery marked still, so what is
// gathered of it is carried over between steps, and once without, so it is gathered afresh at
// every step: both must hear the same.
struct Scenery {
    explicit Scenery(bool still) {
        rig.build([&](Scene& s) {
            group = &s.create("group");
            zone = &s.create("zone", group);
            auto& trigger = zone->add<BoxCollider>();
            trigger.size = {2, 2, 2};
            trigger.isTrigger = true;
            zone->add<Sensor>(rig.journal);
            block = &rig.block(s, "block", {1, 0, 0}, {0.5f, 0.5f, 0.5f});
            block->add<Sensor>(rig.journal);
            probe = &rig.probe(s, "probe", {0, 0, 0}, 0.1f);
            probe->add<Sensor>(rig.journal);
            for (int i = 0; i < 40; ++i) {
                rig.block(s, "far", {100.0f + 3.0f * static_cast<float>(i), 0, 0}, {1, 1, 1});
            }
            if (still) {
                s.forEach([](SceneObject& o) {
                    if (auto* collider = o.get<Collider>(); collider && !o.get<Body>()) {
                        collider->markStill();
                    }
                });
            }
        });
    }

    Scene& scene() { return rig.engine.scene(); }
    Collider& box() { return *zone->get<Collider>(); }

    PhysicsRig rig;
    SceneObject* group = nullptr;
    SceneObject* zone = nullptr;
    SceneObject* block = nullptr;
    SceneObject* probe = nullptr;
};

TEST(CarriedColliderTest, ChangesToStillSceneryBetweenStepsAreHeardAsForSceneryGatheredAfresh) {
    struct Step {
        std::function<void(Scenery&)> change;
        Journal heard;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;  // after the step where the probe entered the zone
    };
    const Journal stay{"zone stay probe", "probe stay zone"};
    const Journal left{"zone leave probe", "probe leave zone"};
    const Journal entered{"zone enter probe", "probe enter zone", "zone stay probe",
                          "probe stay zone"};
    const auto nothing = [](Scenery&) {};
    const Case cases[] = {
        {"left alone", {{nothing, stay}, {nothing, stay}}},
        {"disabled",
         {{[](Scenery& t) { t.box().setEnabled(false); }, left},
          {nothing, {}},
          {[](Scenery& t) { t.box().setEnabled(true); }, entered}}},
        {"disabled and enabled again before the step",
         {{[](Scenery& t) {
               t.box().setEnabled(false);
               t.box().setEnabled(true);
           },
           stay}}},
        {"its object switched off",
         {{[](Scenery& t) { t.zone->setActive(false); }, {"probe leave zone"}},
          {nothing, {}},
          {[](Scenery& t) { t.zone->setActive(true); }, entered}}},
        {"its parent switched off",
         {{[](Scenery& t) { t.group->setActive(false); }, {"probe leave zone"}}, {nothing, {}}}},
        {"destroyed",  // gone at the end of the frame
         {{[](Scenery& t) { t.scene().destroy(*t.zone); }, stay},
          {nothing, {"probe leave zone"}},
          {nothing, {}}}},
        {"its parent destroyed",
         {{[](Scenery& t) { t.scene().destroy(*t.group); }, stay},
          {nothing, {"probe leave zone"}},
          {nothing, {}}}},
        {"moved off the probe, then still again there",
         {{[](Scenery& t) {
               t.box().markMoving();
               t.zone->transform().localPosition = {0, 0, 5};
           },
           left},
          {[](Scenery& t) {
               t.box().markStill();
               t.probe->transform().localPosition = {0, 0, 5};
           },
           entered},
          {nothing, stay}}},
        {"its parent moved off the probe",
         {{[](Scenery& t) {
               t.box().markMoving();
               t.group->transform().localPosition = {0, 0, 5};
           },
           left}}},
        {"turned solid",
         {{[](Scenery& t) {
               t.box().markMoving();
               t.box().isTrigger = false;
           },
           {"zone leave probe", "probe leave zone", "zone contact probe", "probe contact zone"}},
          {nothing, {}}}},
        {"the block reaching into it put on a body",
         {{[](Scenery& t) { t.block->add<Body>(); },
           {"zone enter block", "block enter zone", "zone stay block", "block stay zone",
            "zone stay probe", "probe stay zone"}}}},
        {"another still zone added round the probe",
         {{[](Scenery& t) {
               SceneObject& more = t.rig.zone(t.scene(), "more", {0, 0, 0}, {1, 1, 1});
               more.get<Collider>()->markStill();
               more.add<Sensor>(t.rig.journal);
           },
           {"zone stay probe", "probe stay zone", "more enter probe", "probe enter more",
            "more stay probe", "probe stay more"}}}},
    };
    for (const Case& c : cases) {
        for (const bool still : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (still ? ", marked still" : ", gathered afresh"));
            Scenery t(still);
            ASSERT_EQ(t.rig.step(), entered);
            for (std::size_t i = 0; i < c.steps.size(); ++i) {
                c.steps[i].change(t);
                EXPECT_EQ(t.rig.step(), c.steps[i].heard) << "step " << i;
            }
        }
    }
}

}  // namespace
}  // namespace ws
