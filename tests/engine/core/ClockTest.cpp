#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "support/Probe.h"

namespace ws {
namespace {

// Counts fixed steps and remembers the frame time read inside them.
class StepCounter : public Behaviour<StepCounter> {
  public:
    static constexpr std::string_view kClassName = "StepCounter";
    StepCounter() { wantFixedUpdate(); }
    void fixedUpdate() override {
        ++steps;
        stepTime = engine().clock().frameTime();
    }
    int steps = 0;
    float stepTime = 0;
};

TEST(Clock, FixedStepsFollowScaledTimeAndCapACatchUp) {
    struct Case {
        float scale;
        double frame;
        int frames;
        int steps;
    };
    const Case cases[] = {
        {1.0f, 1.0 / 60, 60, 50},  // one second of 60 fps
        {1.0f, 1.0 / 30, 30, 50},  // the same at 30 fps
        {0.5f, 1.0 / 60, 60, 25},  // half speed
        {0.0f, 1.0 / 60, 60, 0},   // paused
        {1.0f, 5.0, 1, 16},        // a five-second hitch runs at most a third of a second
    };
    for (const Case& c : cases) {
        Clock clock;
        clock.setTimeScale(c.scale);
        int steps = 0;
        for (int i = 0; i < c.frames; ++i) {
            steps += clock.beginFrame(c.frame);
        }
        EXPECT_EQ(steps, c.steps) << "scale " << c.scale << " frame " << c.frame;
    }
}

// Freezes game time from inside its `freezeAt`-th fixed step, as a failing zone does.
class StepFreezer : public Behaviour<StepFreezer> {
  public:
    static constexpr std::string_view kClassName = "StepFreezer";
    StepFreezer() { wantFixedUpdate(); }
    void fixedUpdate() override {
        if (++steps == freezeAt) {
            engine().clock().setTimeScale(0.0f);
        }
    }
    int steps = 0;
    int freezeAt = 0;
};

TEST(Clock, NoStepRunsAfterAStepFreezesTimeAndTheRestIsNotOwedLater) {
    struct Case {
        double frame;  // real seconds of the slow frame
        int freezeAt;
    };
    // 0.1 s owes five steps, 0.3 s fifteen.
    const Case cases[] = {{0.1, 1}, {0.1, 3}, {0.1, 5}, {0.3, 2}, {0.3, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " freeze at " << c.freezeAt);
        Engine engine;
        engine.log().setEcho(false);
        StepFreezer* freezer = nullptr;
        engine.catalogue().add("a", [&](Scene& s) { freezer = &s.create("f").add<StepFreezer>(); });
        engine.start("a");
        freezer->freezeAt = c.freezeAt;
        engine.frame(c.frame);
        EXPECT_EQ(freezer->steps, c.freezeAt);
        engine.frame(c.frame);
        EXPECT_EQ(freezer->steps, c.freezeAt);
        // Resumed: a step-long frame runs one step, not the ones dropped by the freeze.
        engine.clock().setTimeScale(1.0f);
        engine.frame(Clock::kFixedStep);
        EXPECT_EQ(freezer->steps, c.freezeAt + 1);
    }
}

TEST(Clock, FrameTimeInsideAStepIsTheStepLength) {
    Engine engine;
    engine.log().setEcho(false);
    StepCounter* counter = nullptr;
    engine.catalogue().add("a", [&](Scene& s) { counter = &s.create("c").add<StepCounter>(); });
    engine.start("a");
    engine.clock().setTimeScale(2.0f);
    engine.frame(0.05);
    EXPECT_FLOAT_EQ(counter->stepTime, 0.02f);
    EXPECT_EQ(counter->steps, 5);
    EXPECT_FLOAT_EQ(engine.clock().frameTime(), 0.1f);
    EXPECT_DOUBLE_EQ(engine.clock().gameTime(), 0.1);
    EXPECT_DOUBLE_EQ(engine.clock().realTime(), 0.05);
}

}  // namespace
}  // namespace ws
