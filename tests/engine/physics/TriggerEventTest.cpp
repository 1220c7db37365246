/*
 * Pins down which events sensors hear from trigger volumes and solid contacts, and at which step.
 * A PhysicsRig builds the scene, the test moves, switches or destroys objects between steps, and
 * rig.step() hands back the journal of that step alone, so an expectation covers both the events
 * that must come and the absence of others. Within a step a new overlap gives enter and stay
 * together, later steps give stay, and the first step apart gives leave. The last tests change
 * scenery between steps, since volumes and pairs kept from earlier steps must not hide a change.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "support/PhysicsRig.h"

namespace ws {
namespace {

using test::Journal;
using test::PhysicsRig;
using test::Sensor;

const glm::vec3 kInside{0.0f, 0.0f, 0.0f};
const glm::vec3 kOutside{10.0f, 0.0f, 0.0f};

// A static zone, 2 m wide at the origin, and probes that the test moves between steps.
class TriggerEventTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rig.build([&](Scene& s) {
            zone = &rig.zone(s, "zone", {0, 0, 0}, {2, 2, 2});
            zone->add<Sensor>(rig.journal);
            a = &rig.probe(s, "a", kOutside);
            b = &rig.probe(s, "b", kOutside + glm::vec3(0, 0, 3));
        });
    }

    PhysicsRig rig;
    SceneObject* zone = nullptr;
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
};

TEST_F(TriggerEventTest, PathsThroughTheZoneGiveEnterStayAndLeaveAtTheirSteps) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> path;  // where "a" stands at each step
        std::vector<Journal> events;  // what the zone hears at each step
    };
    const Journal entering{"zone enter a", "zone stay a"};
    const Journal staying{"zone stay a"};
    const Journal leaving{"zone leave a"};
    // The zone ends at 1 m and the probe's radius is 0.5, so a centre at x = 1.5 just touches and
    // 1.51 does not. At (1.45, 1.45, 1.45) the ball's bounding box overlaps the zone, but the
    // corner (1, 1, 1) is 0.45 * sqrt(3), about 0.78, away and so out of reach.
    const Case cases[] = {
        {"passes through",
         {kOutside, kInside, kInside, kOutside},
         {{}, entering, staying, leaving}},
        {"leaves and comes back",
         {kInside, kOutside, kInside, kInside},
         {entering, leaving, entering, staying}},
        {"just touching a face counts", {{1.5f, 0, 0}, {1.51f, 0, 0}}, {entering, leaving}},
        {"a corner is outside the ball", {{1.45f, 1.45f, 1.45f}}, {{}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one rig, so "a" is first taken out and stepped once; a leave left over
        // from the case before falls in this step, whose journal is dropped.
        a->transform().localPosition = kOutside;
        rig.step();
        for (std::size_t i = 0; i < c.path.size(); ++i) {
            a->transform().localPosition = c.path[i];
            EXPECT_EQ(rig.step(), c.events[i]) << "step " << i;
        }
    }
}

// An event is told to both objects before the next kind comes, the trigger's object first: enter
// to both, then stay to both.
TEST_F(TriggerEventTest, BothSidesHearEveryEventTriggerSideFirst) {
    a->add<Sensor>(rig.journal);
    a->transform().localPosition = kInside;
    EXPECT_EQ(rig.step(), (Journal{"zone enter a", "a enter zone", "zone stay a", "a stay zone"}));
    a->transform().localPosition = kOutside;
    EXPECT_EQ(rig.step(), (Journal{"zone leave a", "a leave zone"}));
}

// The probes are placed in the order b, a, yet "a" is heard first: the order is that of the
// colliders as built, not of placement. A pair gets its enter and stay before the next pair's
// turn, and leaves keep the same order.
TEST_F(TriggerEventTest, TwoCollidersAtOnceComeInColliderOrder) {
    b->transform().localPosition = kInside + glm::vec3(0, 0, 0.3f);
    a->transform().localPosition = kInside;
    EXPECT_EQ(rig.step(), (Journal{"zone enter a", "zone stay a", "zone enter b", "zone stay b"}));
    EXPECT_EQ(rig.step(), (Journal{"zone stay a", "zone stay b"}));
    a->transform().localPosition = kOutside;
    b->transform().localPosition = kOutside;
    EXPECT_EQ(rig.step(), (Journal{"zone leave a", "zone leave b"}));
}

// Switching off counts as leaving even though nothing moved. The silent step afterwards and the
// full set of enter events on switching back on show that the pair is forgotten, not paused.
TEST(TriggerSwitching, ASolidSwitchedOffInsideLeavesAtTheNextStepAndSwitchedOnReenters) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& holder, SceneObject& probe, bool on)> set;
        Journal leaving;  // an object switched off hears nothing; one still on hears it too
    };
    const Case cases[] = {
        {"object deactivated",
         [](SceneObject&, SceneObject& p, bool on) { p.setActive(on); },
         {"zone leave a"}},
        {"collider disabled",
         [](SceneObject&, SceneObject& p, bool on) { p.get<Collider>()->setEnabled(on); },
         {"zone leave a", "a leave zone"}},
        {"parent deactivated",
         [](SceneObject& h, SceneObject&, bool on) { h.setActive(on); },
         {"zone leave a"}},
    };
    const Journal entering{"zone enter a", "a enter zone", "zone stay a", "a stay zone"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsRig rig;
        SceneObject* holder = nullptr;
        SceneObject* probe = nullptr;
        rig.build([&](Scene& s) {
            rig.zone(s, "zone", {0, 0, 0}, {2, 2, 2}).add<Sensor>(rig.journal);
            holder = &s.create("holder");
            probe = &s.create("a", holder);
            // The body is what lets the probe be sensed: a static solid in a static zone gives no
            // events.
            probe->add<Body>();
            probe->add<SphereCollider>();
            probe->add<Sensor>(rig.journal);
        });
        EXPECT_EQ(rig.step(), entering);
        c.set(*holder, *probe, false);
        EXPECT_EQ(rig.step(), c.leaving);
        EXPECT_EQ(rig.step(), Journal{});
        c.set(*holder, *probe, true);
        EXPECT_EQ(rig.step(), entering);
    }
}

// The destroyed object is still there during the next step, so one more stay comes before the
// leave. The leave carries its name and tag, so both must stay readable after the object is gone
// from the scene.
TEST_F(TriggerEventTest, ADestroyedSolidLeavesAtTheNextStepToTheZoneOnly) {
    zone->get<Sensor>()->showTags = true;
    a->setTag("Playertest");
    a->transform().localPosition = kInside;
    rig.step();
    rig.engine.scene().destroy(*a);
    EXPECT_EQ(rig.step(), (Journal{"zone stay a[Playertest]"}));  // gone at that frame's end
    EXPECT_EQ(rig.step(), (Journal{"zone leave a[Playertest]"}));
    EXPECT_EQ(rig.step(), Journal{});
}

// The mirror case: "a" remains and hears the leave, with the destroyed zone's name, at the second
// step after destroy(). The first step still has the zone in it and its journal is not compared.
TEST_F(TriggerEventTest, ADestroyedZoneLeavesToTheSolidStillInside) {
    a->add<Sensor>(rig.journal);
    a->transform().localPosition = kInside;
    rig.step();
    rig.engine.scene().destroy(*zone);
    rig.step();
    EXPECT_EQ(rig.step(), (Journal{"a leave zone"}));
    EXPECT_EQ(rig.step(), Journal{});
}

// The zone is told first and deactivates "a" from inside its handler. From then on "a" hears
// neither enter nor stay, and the zone gets no stay for it either. The pair did enter, though, so
// the zone gets its leave one step later.
TEST_F(TriggerEventTest, AHandlerSwitchingTheOtherSideOffStopsItsLaterEvents) {
    zone->get<Sensor>()->onEnter = [](Collider& other) { other.object().setActive(false); };
    a->add<Sensor>(rig.journal);
    a->transform().localPosition = kInside;
    EXPECT_EQ(rig.step(), (Journal{"zone enter a"}));
    EXPECT_EQ(rig.step(), (Journal{"zone leave a"}));
}

TEST_F(TriggerEventTest, AHandlerSwitchingTheOtherSideOffBeforeItsEnterDropsThePair) {
    // "b" comes second; the zone switches it off while hearing "a", so "b" never entered and
    // must not leave.
    zone->get<Sensor>()->onEnter = [&](Collider& other) {
        if (&other.object() == a) {
            b->setActive(false);
        }
    };
    a->transform().localPosition = kInside;
    b->transform().localPosition = kInside;
    EXPECT_EQ(rig.step(), (Journal{"zone enter a", "zone stay a"}));
    EXPECT_EQ(rig.step(), (Journal{"zone stay a"}));
}

// Each row builds its own scene and gives the journal of the first step, where an empty one means
// that no sensor heard anything. Together the rows ask for a body on at least one side, a trigger
// against a solid, and two colliders that do not belong to the same body.
TEST(TriggerSensing, WhoSensesWhom) {
    struct Case {
        const char* name;
        std::function<void(PhysicsRig&, Scene&)> build;
        Journal firstStep;
    };
    const Case cases[] = {
        {"static zone, static block: nothing",
         [](PhysicsRig& r, Scene& s) {
             r.zone(s, "zone", {0, 0, 0}, {2, 2, 2}).add<Sensor>(r.journal);
             r.block(s, "ground", {0, 0, 0}, {4, 1, 4});
         },
         {}},
        {"static zone, zone on a body: triggers never sense triggers",
         [](PhysicsRig& r, Scene& s) {
             r.zone(s, "zone", {0, 0, 0}, {2, 2, 2}).add<Sensor>(r.journal);
             SceneObject& z = r.zone(s, "carried", {0, 0, 0}, {1, 1, 1});
             z.add<Body>();
             z.add<Sensor>(r.journal);
         },
         {}},
        {"sensor on a body, static enemy block",
         [](PhysicsRig& r, Scene& s) {
             SceneObject& plane = s.create("plane");
             plane.add<Body>();
             // The child has no body of its own; the one on its parent is enough to let its
             // trigger sense the static rock.
             SceneObject& carried = s.create("sensor", &plane);
             auto& box = carried.add<BoxCollider>();
             box.isTrigger = true;
             carried.add<Sensor>(r.journal).showTags = true;
             r.block(s, "rock", {0.2f, 0, 0}, {1, 1, 1}).setTag("enemy");
         },
         {"sensor enter rock[enemy]", "sensor stay rock[enemy]"}},
        {"sensor on a body ignores the solid hull of its own body",
         [](PhysicsRig& r, Scene& s) {
             SceneObject& plane = s.create("plane");
             plane.add<Body>();
             // Hull and sensor overlap at the origin, yet both belong to the one body of "plane",
             // so the pair is passed over.
             plane.add<BoxCollider>();
             SceneObject& carried = s.create("sensor", &plane);
             carried.add<BoxCollider>().isTrigger = true;
             carried.add<Sensor>(r.journal);
         },
         {}},
        {"trigger and solid on the same object",
         [](PhysicsRig& r, Scene& s) {
             SceneObject& o = r.probe(s, "probe", {0, 0, 0});
             o.add<BoxCollider>().isTrigger = true;
             o.add<Sensor>(r.journal);
         },
         {}},
        {"scaled and turned zone reaches the probe",
         [](PhysicsRig& r, Scene& s) {
             // Scaled, the box runs 3 m to each side along local x, and the quarter turn lays that
             // along world z. The probe at z = 2.5 is reached only with both applied: unscaled or
             // unturned, the box ends at z = 0.5.
             SceneObject& z = r.zone(s, "zone", {0, 0, 0}, {1, 1, 1});
             z.transform().localScale = {6, 1, 1};
             z.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
             z.add<Sensor>(r.journal);
             r.probe(s, "probe", {0, 0, 2.5f}, 0.2f);
         },
         {"zone enter probe", "zone stay probe"}},
        {"scaled parent moves and grows the zone",
         [](PhysicsRig& r, Scene& s) {
             SceneObject& holder = s.create("holder");
             holder.transform().localScale = {4, 4, 4};
             SceneObject& z = s.create("zone", &holder);
             // The parent's scale acts on the offset as well as the size: the centre goes from 1
             // to 4, and a box 1 m wide becomes 4 m wide.
             z.transform().localPosition = {1, 0, 0};
             auto& box = z.add<BoxCollider>();
             box.isTrigger = true;
             z.add<Sensor>(r.journal);
             r.probe(s, "probe", {5.5f, 0, 0}, 0.2f);  // zone spans x 2..6 in the world
         },
         {"zone enter probe", "zone stay probe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsRig rig;
        rig.build([&](Scene& s) { c.build(rig, s); });
        EXPECT_EQ(rig.step(), c.firstStep);
    }
}

// Solids give a single contact line to each side when a touch begins, with no stay while it lasts
// and nothing when it ends. After a step apart, touching again counts as new.
TEST(SolidContact, ReportsOnceOnBothSidesPerTouch) {
    PhysicsRig rig;
    SceneObject* ball = nullptr;
    rig.build([&](Scene& s) {
        rig.block(s, "wall", {0, 0, 0}, {1, 4, 4}).add<Sensor>(rig.journal);
        // The wall's face is at x = 0.5, so a ball of radius 0.5 at 0.9 reaches 0.1 into it.
        ball = &rig.probe(s, "ball", {0.9f, 0, 0});
        ball->add<Sensor>(rig.journal);
        rig.block(s, "rock", {5, 0, 0}, {1, 1, 1});  // static against static: never reported
        rig.block(s, "rock2", {5, 0, 0}, {1, 1, 1});
    });
    EXPECT_EQ(rig.step(), (Journal{"wall contact ball", "ball contact wall"}));
    EXPECT_EQ(rig.step(), Journal{});
    ball->transform().localPosition = {3, 0, 0};
    EXPECT_EQ(rig.step(), Journal{});
    ball->transform().localPosition = {0.9f, 0, 0};
    EXPECT_EQ(rig.step(), (Journal{"wall contact ball", "ball contact wall"}));
}

// With the time scale at zero the overlap is not reported, but it is not lost either: the first
// step with time running gives the enter.
TEST(PhysicsTiming, NoEventsWhileGameTimeStandsStill) {
    PhysicsRig rig;
    rig.build([&](Scene& s) {
        rig.zone(s, "zone", {0, 0, 0}, {2, 2, 2}).add<Sensor>(rig.journal);
        rig.probe(s, "a", kInside);
    });
    rig.engine.clock().setTimeScale(0.0f);
    EXPECT_EQ(rig.step(), Journal{});
    rig.engine.clock().setTimeScale(1.0f);
    EXPECT_EQ(rig.step(), (Journal{"zone enter a", "zone stay a"}));
}

}  // namespace
}  // namespace ws

namespace ws {
namespace {

// Scenery's volumes are remembered between steps; moving, resizing or re-parenting a zone must
// still be seen at the next step.
TEST(SceneryChanges, AMovedOrResizedZoneIsSeenAtTheNextStep) {
    PhysicsRig rig;
    SceneObject* zone = nullptr;
    SceneObject* group = nullptr;
    rig.build([&](Scene& s) {
        group = &s.create("group");
        zone = &s.create("zone", group);
        auto& box = zone->add<BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        zone->add<Sensor>(rig.journal);
        rig.probe(s, "a", {10, 0, 0});
    });
    auto& box = *zone->get<BoxCollider>();
    EXPECT_EQ(rig.step(), Journal{});
    zone->transform().localPosition = {10, 0, 0};  // the zone itself moves onto the probe
    EXPECT_EQ(rig.step(), (Journal{"zone enter a", "zone stay a"}));
    group->transform().localPosition = {5, 0, 0};  // its parent carries it away
    EXPECT_EQ(rig.step(), Journal{"zone leave a"});
    // The zone now stands at x = 15, so a width of 12 spans 9 to 21 and takes in the probe at 10.
    // The centre shift after it moves the span to 17 to 29 and leaves the probe out.
    box.size = {12, 2, 2};  // grown until it reaches the probe again
    EXPECT_EQ(rig.step(), (Journal{"zone enter a", "zone stay a"}));
    box.center = {8, 0, 0};
    EXPECT_EQ(rig.step(), Journal{"zone leave a"});
}

// Steps where nothing moves give the same pairs as the step before, so the world may keep them;
// whatever changes after such a stretch must still be seen at the very next step.
TEST(SceneryChanges, AChangeAfterStepsWhereNothingMovedIsSeenAtTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& zone, SceneObject& a, SceneObject& b)> change;
        Journal next;
    };
    const Case cases[] = {
        {"nothing changes", [](SceneObject&, SceneObject&, SceneObject&) {}, {"zone stay a"}},
        {"the probe moves out",
         [](SceneObject&, SceneObject& a, SceneObject&) { a.transform().localPosition = kOutside; },
         {"zone leave a"}},
        {"a second probe comes in",
         [](SceneObject&, SceneObject&, SceneObject& b) { b.transform().localPosition = kInside; },
         {"zone stay a", "zone enter b", "zone stay b"}},
        {"the zone turns solid",
         [](SceneObject& zone, SceneObject&, SceneObject&) {
             // The leave of the ended trigger pair comes first, then the contact of the new solid
             // pair, both in one step.
             zone.get<BoxCollider>()->isTrigger = false;
         },
         {"zone leave a", "zone contact a"}},
        {"the zone's box is moved off its object's centre",
         [](SceneObject& zone, SceneObject&, SceneObject&) {
             zone.get<BoxCollider>()->center = {0, 5, 0};
         },
         {"zone leave a"}},
        {"the probe is switched off and on again between steps",
         [](SceneObject&, SceneObject& a, SceneObject&) {
             // Only the state at the step counts, so off and on again in between leaves the pair
             // as it was: no leave and no second enter.
             a.setActive(false);
             a.setActive(true);
         },
         {"zone stay a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsRig rig;
        SceneObject* zone = nullptr;
        SceneObject* a = nullptr;
        SceneObject* b = nullptr;
        rig.build([&](Scene& s) {
            zone = &rig.zone(s, "zone", {0, 0, 0}, {2, 2, 2});
            zone->add<Sensor>(rig.journal);
            a = &rig.probe(s, "a", kInside);
            b = &rig.probe(s, "b", kOutside);
        });
        EXPECT_EQ(rig.step(), (Journal{"zone enter a", "zone stay a"}));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rig.step(), Journal{"zone stay a"});
        }
        c.change(*zone, *a, *b);
        EXPECT_EQ(rig.step(), c.next);
    }
}

}  // namespace
}  // namespace ws
