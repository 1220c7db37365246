/*
 * Steps an engine through frames to check when a behaviour's routines resume and what ends them.
 * The fixture builds a scene holding one Walker, whose routines add a note after each wait, so the
 * notes show how far a routine got, while the engine's routine count shows whether it is still
 * held. The scene owns the Walker, so the raw pointer to it is good only until that scene is
 * replaced.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace ws {
namespace {

// Runs a scripted routine and notes each point it reaches.
class Walker : public Behaviour<Walker> {
  public:
    static constexpr std::string_view kClassName = "Walker";

    Routine walk() {
        notes.push_back("first");
        co_await NextFrame{};
        notes.push_back("frame");
        co_await WaitForSeconds{1.0};
        notes.push_back("game");
        co_await WaitForSecondsRealtime{1.0};
        notes.push_back("real");
    }
    // The first wait moves the deactivation out of the start call and into a frame; the last note
    // would appear only if the routine were resumed while its object is inactive.
    Routine hideSelf() {
        co_await NextFrame{};
        object().setActive(false);
        notes.push_back("after hiding");
        co_await NextFrame{};
        notes.push_back("never");
    }
    std::vector<std::string> notes;
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.log().setEcho(false);
        engine.catalogue().add("a", [&](Scene& s) { walker = &s.create("w").add<Walker>(); });
        engine.catalogue().add("b", [](Scene&) {});
        engine.start("a");
    }
    void frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) {
            engine.frame(dt);
        }
    }
    Engine engine;
    Walker* walker = nullptr;
};

TEST_F(RoutineTest, FirstPassRunsInsideTheStartCall) {
    walker->startRoutine(walker->walk());
    EXPECT_EQ(walker->notes, (std::vector<std::string>{"first"}));
    frames(1);
    EXPECT_EQ(walker->notes.back(), "frame");
}

TEST_F(RoutineTest, GameTimeWaitsHoldAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    walker->startRoutine(walker->walk());
    frames(1);
    engine.clock().setTimeScale(0.0f);
    // Fifty frames of 0.1 s are 5 s of real time, five times the wait, yet none of it counts as
    // game time.
    frames(50);
    EXPECT_EQ(walker->notes.back(), "frame");
    engine.clock().setTimeScale(1.0f);
    frames(10);
    EXPECT_EQ(walker->notes.back(), "game");
    engine.clock().setTimeScale(0.0f);
    frames(10);
    EXPECT_EQ(walker->notes.back(), "real");
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, StoppedThroughItsHandleItNeverResumes) {
    RoutineHandle h = walker->startRoutine(walker->walk());
    EXPECT_TRUE(engine.routines().running(h));
    walker->stopRoutine(h);
    EXPECT_FALSE(engine.routines().running(h));
    // Three seconds outlast the whole walk, which needs one frame and two waits of a second.
    frames(30);
    EXPECT_EQ(walker->notes, (std::vector<std::string>{"first"}));
}

TEST_F(RoutineTest, EndsForGoodWhenItsObjectIsDeactivated) {
    walker->startRoutine(walker->walk());
    walker->object().setActive(false);
    frames(5);
    // Reactivating must not revive the routine; the 4 s that follow would be enough for a merely
    // paused one to add its remaining notes.
    walker->object().setActive(true);
    frames(40);
    EXPECT_EQ(walker->notes, (std::vector<std::string>{"first"}));
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatHidesItsOwnObjectFinishesItsPassThenEnds) {
    walker->startRoutine(walker->hideSelf());
    frames(5);
    EXPECT_EQ(walker->notes, (std::vector<std::string>{"after hiding"}));
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, SceneUnloadDestroysWaitingRoutines) {
    walker->startRoutine(walker->walk());
    // The scene is swapped in the next frame, which destroys the Walker, so from then on only the
    // engine may be asked.
    engine.loadScene("b", LoadMode::Blocking);
    frames(1);
    EXPECT_EQ(engine.routines().count(), 0u);
    frames(40);  // the sanitizer build proves no frame is resumed after its owner is gone
}

}  // namespace
}  // namespace ws
