#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Authoring.h"
#include "engine/ui/Label.h"
#include "support/Play.h"

namespace ws {
namespace {

using play::active;
using play::kStep;

class Countdown : public play::Fresh {};

TEST_F(Countdown, TimeStringFollowsMinutesAndSecondsArithmetic) {
    struct Case {
        int seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00"},   {9, "00:09"},   {59, "00:59"},  {60, "01:00"},    {130, "02:10"},
        {599, "09:59"}, {600, "10:00"}, {605, "10:05"}, {6000, "100:00"}, {-5, "00:0-5"},
    };
    GameSession s(play::quiet());
    Gamemanagermain& gm = play::openLevel(s, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(gm.GetTimeString(c.seconds), c.text);
        EXPECT_EQ(fieldText(gm, "timeString"), c.text);
    }
}

TEST_F(Countdown, LabelShowsTheTruncatedTimeWhileTheBriefingIsUp) {
    struct Case {
        float timer;
        const char* shown;
    };
    // After one quarter-second frame.
    const Case cases[] = {
        {130.23f, "02:09"}, {60.25f, "01:00"}, {0.5f, "00:00"}, {600.5f, "10:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        GameSession s(play::quiet());
        Gamemanagermain& gm = play::openLevel(s, 1);
        ASSERT_TRUE(active(s, "Startpanelinstrctn"));
        gm.timermain = c.timer;
        s.runFrames(1, kStep);
        EXPECT_EQ(gm.timermaintext->text, c.shown);
        EXPECT_FLOAT_EQ(gm.timermain, c.timer - 0.25f);
        EXPECT_FALSE(active(s, "levelfailpanel"));
    }
}

// The label is written only when the whole seconds change, yet whatever wrote over it or over
// the time string in between is put right on the next frame, as when it was written every frame.
TEST_F(Countdown, LabelAndTimeStringCatchUpAfterBeingWrittenOver) {
    struct Case {
        const char* name;
        void (*overwrite)(Gamemanagermain&);
    };
    const Case cases[] = {
        {"label written over", [](Gamemanagermain& gm) { gm.timermaintext->text = "xx"; }},
        {"time string made for another time", [](Gamemanagermain& gm) { gm.GetTimeString(5); }},
        {"nothing", [](Gamemanagermain&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s(play::quiet());
        Gamemanagermain& gm = play::openLevel(s, 1);
        gm.timermain = 130.9f;
        s.runFrames(1, kStep);  // 130.65 s: "02:10"
        c.overwrite(gm);
        s.runFrames(1, kStep);  // 130.4 s, the same whole second
        EXPECT_EQ(gm.timermaintext->text, "02:10");
        EXPECT_EQ(fieldText(gm, "timeString"), "02:10");
        s.runFrames(2, kStep);  // 129.9 s
        EXPECT_EQ(gm.timermaintext->text, "02:09");
    }
}

TEST_F(Countdown, TimeOutFailsTheLevelOnceOnTheFrameItReachesZero) {
    struct Case {
        const char* name;
        float timer;
        int framesBefore;  // frames that leave time on the clock
    };
    const Case cases[] = {
        {"lands on exactly 0", 1.0f, 3},
        {"passes below 0", 0.9f, 3},
        {"already 0", 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s(play::quiet());
        Gamemanagermain& gm = play::openLevel(s, 1);
        gm.playbtninstrct();
        gm.timermain = c.timer;
        s.runFrames(c.framesBefore, kStep);
        ASSERT_FALSE(active(s, "levelfailpanel"));
        ASSERT_EQ(s.engine().clock().timeScale(), 1.0f);

        s.runFrames(1, kStep);
        EXPECT_TRUE(active(s, "levelfailpanel"));
        EXPECT_EQ(gm.timermaintext->text, "00:00");
        EXPECT_EQ(s.engine().clock().timeScale(), 0.0f);
        EXPECT_EQ(s.engine().masterVolume(), 0.0f);
        EXPECT_EQ(gm.timermain, 0.0f);
        EXPECT_EQ(fieldText(gm, "isadshow"), "true");

        // Even with game time and sound running again, the clock never fails the level twice.
        gm.levelfailpanel->setActive(false);
        s.engine().clock().setTimeScale(1.0f);
        s.engine().setMasterVolume(1.0f);
        s.runFrames(8, kStep);
        EXPECT_FALSE(active(s, "levelfailpanel"));
        EXPECT_EQ(s.engine().clock().timeScale(), 1.0f);
        EXPECT_EQ(s.engine().masterVolume(), 1.0f);
    }
}

TEST_F(Countdown, ExactlyZeroCountsAsTimeOutWhileTimeStands) {
    GameSession s(play::quiet());
    Gamemanagermain& gm = play::openLevel(s, 1);
    // With time frozen the step subtracts nothing, so the check meets exactly 0.
    s.engine().clock().setTimeScale(0.0f);
    gm.timermain = 0.0f;
    s.runFrames(1, kStep);
    EXPECT_TRUE(active(s, "levelfailpanel"));
    EXPECT_EQ(gm.timermain, 0.0f);
    EXPECT_EQ(fieldText(gm, "isadshow"), "true");
}

TEST_F(Countdown, TimerStopFailsOnTheNextFrameUnlessTheClockAlreadyDid) {
    GameSession s(play::quiet());
    Gamemanagermain& gm = play::openLevel(s, 1);
    gm.playbtninstrct();
    s.runFrames(4, kStep);
    gm.timermain = 100.0f;
    gm.ontimerstop();
    EXPECT_EQ(gm.timermain, 0.0f);
    EXPECT_FALSE(active(s, "levelfailpanel"));
    s.runFrames(1, kStep);
    EXPECT_TRUE(active(s, "levelfailpanel"));

    // A second stop after the time-out, with the game running again, changes nothing.
    gm.levelfailpanel->setActive(false);
    s.engine().clock().setTimeScale(1.0f);
    gm.ontimerstop();
    s.runFrames(2, kStep);
    EXPECT_FALSE(active(s, "levelfailpanel"));
}

TEST_F(Countdown, AtTwoFramesASecondTheCountdownWaitsAndPhysicsKeepOneTime) {
    constexpr double kSlowFrame = 0.5;  // a stall longer than one frame may advance the game
    constexpr double kFrameCap = 1.0 / 3.0;
    GameSession s(play::quiet());
    Gamemanagermain& gm = play::openLevel(s, 1);
    gm.playbtninstrct();
    const float timerBefore = gm.timermain;
    const double gameBefore = s.engine().clock().gameTime();
    const std::uint64_t stepsBefore = s.engine().fixedStepCount();

    // Five slow frames are 2.5 s of real time but only 5/3 s of game: panel1 (2 s after the
    // play tap) is still to come.
    s.runFrames(5, kSlowFrame);
    const double game = s.engine().clock().gameTime() - gameBefore;
    EXPECT_NEAR(game, 5 * kFrameCap, 1e-9);
    EXPECT_NEAR(timerBefore - gm.timermain, game, 1e-4);
    const double physics =
        static_cast<double>(s.engine().fixedStepCount() - stepsBefore) * Clock::kFixedStep;
    EXPECT_NEAR(physics, game, Clock::kFixedStep);
    EXPECT_FALSE(active(s, "panel1"));

    s.runFrames(2, kSlowFrame);
    EXPECT_TRUE(active(s, "panel1"));
}

TEST_F(Countdown, LabelShowsZeroWhenTimeRunsOnAfterATimeOut) {
    GameSession s(play::quiet());
    Gamemanagermain& gm = play::openLevel(s, 1);
    gm.playbtninstrct();
    gm.ontimerstop();
    s.runFrames(1, kStep);
    ASSERT_TRUE(active(s, "levelfailpanel"));
    // A pause and resume start game time again behind the panel; the clock does not fail twice.
    gm.onpause();
    gm.onresume();
    const float seen[] = {-0.25f, -5.0f, -65.25f};
    float at = 0.0f;
    for (float t : seen) {
        SCOPED_TRACE(t);
        s.runFrames(static_cast<int>((at - t) / kStep + 0.5f), kStep);
        at = t;
        EXPECT_FLOAT_EQ(gm.timermain, t);
        EXPECT_EQ(gm.timermaintext->text, "00:00");
    }
}

TEST_F(Countdown, ZoneFailureLeavesTheClockArmed) {
    GameSession s(play::quiet());
    Gamemanagermain& gm = play::openLevel(s, 1);
    gm.onlevelfail();
    EXPECT_TRUE(active(s, "levelfailpanel"));
    EXPECT_EQ(s.engine().clock().timeScale(), 0.0f);
    EXPECT_EQ(s.engine().masterVolume(), 0.0f);
    gm.levelfailpanel->setActive(false);
    s.engine().clock().setTimeScale(1.0f);
    gm.timermain = 0.5f;
    s.runFrames(2, kStep);
    EXPECT_TRUE(active(s, "levelfailpanel"));
    EXPECT_EQ(fieldText(gm, "isadshow"), "true");
}

}  // namespace
}  // namespace ws
