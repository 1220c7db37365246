#include <gtest/gtest.h>

#include <vector>

#include "presentation/lightstimer.h"
#include "support/Stage.h"

namespace ws {
namespace {

// Four runway lights and a fifth the blinker must leave alone.
struct Runway {
    Runway() {
        stage::open(s, [this](Scene& scene) {
            auto& blinker = scene.create("lights").add<lightstimer>();
            for (int i = 0; i < 5; ++i) {
                Light& l = scene.create("light" + std::to_string(i)).add<Light>();
                l.intensity = 7.0f;
                blinker.lights.push_back(&l);
            }
            timer = &blinker;
        });
    }
    void expectLights(float intensity) {
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(timer->lights[i]->intensity, intensity) << "light " << i;
        }
        EXPECT_FLOAT_EQ(timer->lights[4]->intensity, 7.0f);
    }
    GameSession s{stage::options()};
    lightstimer* timer = nullptr;
};

TEST(lightstimer, DimUpToOneSecondBrightUpToTwoThenDimWithTheTimerBackAtZero) {
    struct Seen {
        int frame;
        float timer;
        float intensity;
    };
    // Quarter-second frames; the first frame's start-up dims the lights before it counts.
    const Seen seen[] = {{1, 0.25f, 0.6f}, {4, 1.0f, 0.6f},   {5, 1.25f, 3.0f}, {8, 2.0f, 3.0f},
                         {9, 0.0f, 0.6f},  {10, 0.25f, 0.6f}, {13, 1.0f, 0.6f}, {14, 1.25f, 3.0f}};
    Runway r;
    int at = 0;
    for (const Seen& s : seen) {
        r.s.runFrames(s.frame - at, 0.25);
        at = s.frame;
        SCOPED_TRACE(s.frame);
        EXPECT_FLOAT_EQ(r.timer->timerlight, s.timer);
        r.expectLights(s.intensity);
    }
}

TEST(lightstimer, AFrameThatJumpsPastTwoSecondsEndsDimAndDropsTheOvershoot) {
    Runway r;
    // A stall advances game time by a third of a second at most, so it jumps past the end of
    // the cycle only from the bright half.
    r.s.runFrames(7, 0.25);
    r.expectLights(3.0f);
    r.s.runFrames(1, 1.75);
    EXPECT_FLOAT_EQ(r.timer->timerlight, 0.0f);
    r.expectLights(0.6f);
    r.s.runFrames(1, 0.25);
    EXPECT_FLOAT_EQ(r.timer->timerlight, 0.25f);
}

TEST(lightstimer, HoldsWhileGameTimeIsFrozen) {
    Runway r;
    r.s.runFrames(5, 0.25);
    r.s.engine().clock().setTimeScale(0.0f);
    r.s.runFrames(40, 0.25);
    EXPECT_FLOAT_EQ(r.timer->timerlight, 1.25f);
    r.expectLights(3.0f);
}

}  // namespace
}  // namespace ws
