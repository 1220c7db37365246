#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace ws {
namespace {

using Journal = std::vector<std::string>;

// Writes each call of the frame it receives as "name:call", so a test can read a frame's order.
class Recorder : public Behaviour<Recorder> {
  public:
    static constexpr std::string_view kClassName = "Recorder";
    explicit Recorder(Journal& journal) : journal_(journal) {}

    void start() override { note("start"); }
    void update() override {
        note("update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void called() { note("call"); }
    Routine ticking() {
        for (;;) {
            co_await NextFrame{};
            note("routine");
        }
    }
    void onTriggerEnter(Collider&) override { note("trigger"); }

    static void reflect(Reflect<Recorder>& r) { r.handler("called", &Recorder::called); }

    std::function<void()> onUpdate;

  protected:
    void note(const char* what) { journal_.push_back(object().name() + ":" + what); }

  private:
    Journal& journal_;
};

// A second class, so the each-frame steps of several classes interleave.
class Stepper : public Behaviour<Stepper> {
  public:
    static constexpr std::string_view kClassName = "Stepper";
    explicit Stepper(Journal& journal) : journal_(journal) { wantFixedUpdate(); }
    void fixedUpdate() override { journal_.push_back(object().name() + ":fixed"); }
    void update() override { journal_.push_back(object().name() + ":step"); }

  private:
    Journal& journal_;
};

// Derived from a component class without a Behaviour of its own: its own step must run, not
// the one of the class it derives from.
class LoudRecorder : public Recorder {
  public:
    using Recorder::Recorder;
    void update() override { note("loud update"); }
};

class FrameOrderTest : public ::testing::Test {
  protected:
    void SetUp() override { engine.log().setEcho(false); }

    Journal frame() {
        journal.clear();
        engine.frame(Clock::kFixedStep);
        return journal;
    }

    Engine engine;
    Journal journal;
};

TEST_F(FrameOrderTest, EachFrameStepsKeepCreationOrderAcrossClasses) {
    std::vector<SceneObject*> objects;
    engine.catalogue().add("a", [&](Scene& s) {
        objects.push_back(&s.create("r1"));
        objects.back()->add<Recorder>(journal);
        objects.push_back(&s.create("s1"));
        objects.back()->add<Stepper>(journal);
        objects.push_back(&s.create("r2"));
        objects.back()->add<Recorder>(journal);
        objects.push_back(&s.create("r3"));
        objects.back()->add<Recorder>(journal);
        objects.push_back(&s.create("loud"));
        objects.back()->add<LoudRecorder>(journal);
        objects.push_back(&s.create("s2"));
        objects.back()->add<Stepper>(journal);
        objects.back()->add<Recorder>(journal);  // two classes on one object
    });
    engine.start("a");
    frame();
    EXPECT_EQ(frame(), (Journal{"s1:fixed", "s2:fixed", "r1:update", "s1:step", "r2:update",
                                "r3:update", "loud:loud update", "s2:step", "s2:update"}));

    struct Case {
        const char* name;
        std::function<void()> change;
        Journal updates;  // this frame's each-frame steps, fixed steps left out
    };
    // Each case undoes nothing: the changes pile up, as in a running scene.
    const Case cases[] = {
        {"an object switched off skips its steps",
         [&] { objects[2]->setActive(false); },
         {"r1:update", "s1:step", "r3:update", "loud:loud update", "s2:step", "s2:update"}},
        {"a disabled component skips its step, the other on its object runs",
         [&] { objects[5]->get<Stepper>()->setEnabled(false); },
         {"r1:update", "s1:step", "r3:update", "loud:loud update", "s2:update"}},
        {"switched on again, it steps in its old place",
         [&] { objects[2]->setActive(true); },
         {"r1:update", "s1:step", "r2:update", "r3:update", "loud:loud update", "s2:update"}},
        {"a destroyed object leaves the list, the rest keep their order",
         [&] { objects[1]->scene().destroy(*objects[1]); },
         {"r1:update", "s1:step", "r2:update", "r3:update", "loud:loud update", "s2:update"}},
        {"after it has gone",
         [] {},
         {"r1:update", "r2:update", "r3:update", "loud:loud update", "s2:update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        Journal updates;
        for (const std::string& line : frame()) {
            if (line.find(":fixed") == std::string::npos) {
                updates.push_back(line);
            }
        }
        EXPECT_EQ(updates, c.updates);
    }
}

// A step that switches other components on or off is seen by the rest of the same frame: what
// comes later in creation order steps, or does not, as the change left it.
TEST_F(FrameOrderTest, AStepThatSwitchesOthersTakesEffectLaterInTheSameFrame) {
    struct Case {
        const char* name;
        bool bPutAwayFirst;  // b switched off for a frame after it started
        // Done by "first" in its step of the next frame, to objects "b" and "c".
        std::function<void(SceneObject& b, SceneObject& c)> change;
        Journal during;  // that frame's each-frame steps
        Journal after;   // the next frame's
    };
    const Case cases[] = {
        {"a later object switched off skips this frame's step",
         false,
         [](SceneObject& b, SceneObject&) { b.setActive(false); },
         {"first:update", "c:step"},
         {"first:update", "c:step"}},
        {"a later component disabled skips it",
         false,
         [](SceneObject&, SceneObject& c) { c.get<Stepper>()->setEnabled(false); },
         {"first:update", "b:update"},
         {"first:update", "b:update"}},
        {"switched off and on again in one step, it keeps its step",
         false,
         [](SceneObject& b, SceneObject&) {
             b.setActive(false);
             b.setActive(true);
         },
         {"first:update", "b:update", "c:step"},
         {"first:update", "b:update", "c:step"}},
        {"a later object put away before and switched on now steps at once",
         true,
         [](SceneObject& b, SceneObject&) { b.setActive(true); },
         {"first:update", "b:update", "c:step"},
         {"first:update", "b:update", "c:step"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine local;
        local.log().setEcho(false);
        Recorder* first = nullptr;
        SceneObject* b = nullptr;
        SceneObject* cObject = nullptr;
        local.catalogue().add("a", [&](Scene& s) {
            first = &s.create("first").add<Recorder>(journal);
            b = &s.create("b");
            b->add<Recorder>(journal);
            cObject = &s.create("c");
            cObject->add<Stepper>(journal);
        });
        local.start("a");
        local.frame(Clock::kFixedStep);
        if (c.bPutAwayFirst) {
            b->setActive(false);
            local.frame(Clock::kFixedStep);
        }
        bool changed = false;
        first->onUpdate = [&] {
            if (!std::exchange(changed, true)) {
                c.change(*b, *cObject);
            }
        };
        auto steps = [&] {
            journal.clear();
            local.frame(Clock::kFixedStep);
            Journal updates;
            for (const std::string& line : journal) {
                if (line.find(":fixed") == std::string::npos &&
                    line.find(":start") == std::string::npos) {
                    updates.push_back(line);
                }
            }
            return updates;
        };
        EXPECT_EQ(steps(), c.during);
        EXPECT_EQ(steps(), c.after);
    }
}

TEST_F(FrameOrderTest, PhasesOfOneFrameComeInTheirDocumentedOrder) {
    Recorder* first = nullptr;
    SceneObject* probe = nullptr;
    engine.catalogue().add("a", [&](Scene& s) {
        SceneObject& zone = s.create("zone");
        auto& box = zone.add<BoxCollider>();
        box.size = {2, 2, 2};
        box.isTrigger = true;
        first = &zone.add<Recorder>(journal);
        probe = &s.create("probe");
        probe->transform().localPosition = {10, 0, 0};
        probe->add<Body>();
        probe->add<SphereCollider>().radius = 0.5f;
        probe->add<Stepper>(journal);
    });
    engine.start("a");
    frame();
    // Work set up between frames: a delayed call due now, a routine waiting a frame, a probe
    // moved into the zone, and a component created in an update, which waits for the next frame.
    first->invoke("called", 0.0f);
    first->startRoutine(first->ticking());
    probe->transform().localPosition = {0, 0, 0};
    first->onUpdate = [&] {
        first->onUpdate = nullptr;
        engine.scene().create("late").add<Recorder>(journal);
    };
    EXPECT_EQ(frame(), (Journal{"probe:fixed", "zone:trigger", "zone:update", "probe:step",
                                "zone:call", "zone:routine"}));
    EXPECT_EQ(frame(), (Journal{"late:start", "probe:fixed", "zone:update", "probe:step",
                                "late:update", "zone:routine"}));
}

}  // namespace
}  // namespace ws
