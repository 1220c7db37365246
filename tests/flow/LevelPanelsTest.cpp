/*
 * Plays level 1 and checks the panels that stop it: failed, complete, pause and quit. Each test
 * opens the level, waits for the cover, starts play through the handler, and then taps buttons by
 * handler name, comparing the name of whatever took the tap. With a panel up the game clock stands
 * at scale 0, so waits there pass in real time only. Each case gets its own session, so no panel,
 * volume or clock setting carries over to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "support/Play.h"

namespace ws {
namespace {

using play::active;

class LevelPanels : public play::Fresh {};

TEST_F(LevelPanels, PanelsThatHoldTheLevelKeepTapsOffTheHudButtons) {
    struct Ending {
        const char* panel;
        std::function<void(GameSession&, Gamemanagermain&)> end;
    };
    const Ending endings[] = {
        {"levelfailpanel",
         [](GameSession& s, Gamemanagermain& gm) {
             // Stopping the timer only sets it to zero; the panel comes up when the next frame
             // checks the clock.
             gm.ontimerstop();
             s.runFrames(1, play::kStep);
         }},
        {"levelcompletepanel",
         [](GameSession& s, Gamemanagermain& gm) {
             // What the landing zone does.
             gm.onlevelcomplete();
             gm.levelcompletepanel->setActive(true);
             s.engine().clock().setTimeScale(0.0f);
         }},
        {"pausepanel", [](GameSession&, Gamemanagermain& gm) { gm.onpause(); }},
    };
    const char* hudButtons[] = {"onpause", "openquitpanel"};
    for (const Ending& e : endings) {
        for (const char* button : hudButtons) {
            SCOPED_TRACE(std::string(e.panel) + ", then " + button);
            GameSession s(play::quiet());
            Gamemanagermain& gm = play::openLevel(s, 1);
            play::waitForCover(s);
            gm.playbtninstrct();
            e.end(s, gm);
            ASSERT_TRUE(active(s, e.panel));
            // The tap is aimed at the HUD button but is taken by the cover that belongs to the
            // open panel, for example "pausepanel_hudcover".
            EXPECT_EQ(play::tap(s, button), std::string(e.panel) + "_hudcover");
            // The pause panel may be up only where the ending itself opened it; in the other cases
            // it would mean the tap got through.
            EXPECT_EQ(active(s, "pausepanel"), std::string(e.panel) == "pausepanel");
            EXPECT_FALSE(active(s, "quitpanel"));
            EXPECT_EQ(s.engine().clock().timeScale(), 0.0f);
        }
    }
}

TEST_F(LevelPanels, AWreckHoldsTheFailedPanelBackForAMomentOfRealTime) {
    struct Loss {
        const char* cause;
        std::function<void(GameSession&, Gamemanagermain&)> fail;
        // Whether the failed panel refuses taps at first. A wreck holds it back, running out of
        // time does not.
        bool held;
    };
    const Loss losses[] = {
        // What the obstacle sensor does on a crash or a ditching.
        {"wreck", [](GameSession&, Gamemanagermain& gm) { gm.onlevelfail(); }, true},
        {"clock",
         [](GameSession& s, Gamemanagermain& gm) {
             gm.ontimerstop();
             s.runFrames(1, play::kStep);
         },
         false},
    };
    for (const Loss& l : losses) {
        SCOPED_TRACE(l.cause);
        GameSession s(play::quiet());
        Gamemanagermain& gm = play::openLevel(s, 1);
        play::waitForCover(s);
        gm.playbtninstrct();
        play::run(s, 1.0);
        l.fail(s, gm);
        // The rule's own handlers run at once, whatever the cause.
        ASSERT_TRUE(active(s, "levelfailpanel"));
        // Game time stops at once, so the hold cannot be counted on the game clock or it would
        // never end.
        EXPECT_EQ(s.engine().clock().timeScale(), 0.0f);
        EXPECT_EQ(s.engine().masterVolume(), 0.0f);
        EXPECT_EQ(gm.failedPanelHeld(), l.held);
        if (l.held) {
            // An empty name means nothing took the tap: during the hold the panel's own button is
            // out of reach too.
            EXPECT_EQ(play::tap(s, "onbackbtninxtrct"), "");
            // After 1.75 s the panel is still held and after 2 s in total it is free, so the two
            // checks fix the length of the hold to within a quarter second.
            play::run(s, 1.75);
            EXPECT_TRUE(gm.failedPanelHeld());
            EXPECT_EQ(play::tap(s, "onbackbtninxtrct"), "");
            play::run(s, 0.25);
            EXPECT_FALSE(gm.failedPanelHeld());
        }
        EXPECT_EQ(play::tap(s, "onbackbtninxtrct"), "onbackbtninxtrct");
        // The accepted tap has to do its work as well, which here is to ask for another scene.
        EXPECT_TRUE(s.engine().loadPending());
    }
}

TEST_F(LevelPanels, QuitDialogHoldsTheLevelAndNoGivesItBackAsItWas) {
    struct Case {
        const char* sound;  // stored choice; "" for never set
        float volume;       // while flying, and again after No
    };
    const Case cases[] = {{"", 1.0f}, {"enabled", 1.0f}, {"muted", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Sound \"") + c.sound + "\"");
        GameSession s(play::quiet());
        if (*c.sound) {
            s.engine().prefs().setString("Sound", c.sound);
        }
        Gamemanagermain& gm = play::openLevel(s, 1);
        play::waitForCover(s);
        gm.playbtninstrct();
        play::run(s, 1.0);
        ASSERT_EQ(s.engine().masterVolume(), c.volume);

        EXPECT_EQ(play::tap(s, "openquitpanel"), "openquitpanel");
        EXPECT_TRUE(active(s, "quitpanel"));
        EXPECT_EQ(s.engine().clock().timeScale(), 0.0f);
        const float timer = gm.timermain;
        play::run(s, 5.0);
        // Five seconds of real time pass with game time frozen, so the timer must be exactly equal
        // and not merely close.
        EXPECT_EQ(gm.timermain, timer);
        // The dialog is modal: the HUD's pause beneath it takes no tap.
        EXPECT_EQ(play::tap(s, "onpause"), "quitpanel_hudcover");
        EXPECT_FALSE(active(s, "pausepanel"));

        EXPECT_EQ(play::tap(s, "onno"), "onno");
        EXPECT_FALSE(active(s, "quitpanel"));
        EXPECT_EQ(s.engine().clock().timeScale(), 1.0f);
        // Closing the dialog has to follow the stored choice of sound. Simply setting the volume
        // to 1 would pass the first two cases but unmute the "muted" one.
        EXPECT_EQ(s.engine().masterVolume(), c.volume);
        play::run(s, 1.0);
        // The countdown goes on from where it stood: one second of play costs one second, and none
        // of the five spent in the dialog.
        EXPECT_FLOAT_EQ(gm.timermain, timer - 1.0f);
    }
}

// The counterpart to the covered taps: with no panel open the same tap must reach the button, so a
// cover that stayed up during flight would fail here.
TEST_F(LevelPanels, HudButtonsTakeTapsWhileTheLevelIsFlown) {
    GameSession s(play::quiet());
    Gamemanagermain& gm = play::openLevel(s, 1);
    play::waitForCover(s);
    gm.playbtninstrct();
    EXPECT_EQ(play::tap(s, "onpause"), "onpause");
    EXPECT_TRUE(active(s, "pausepanel"));
}

}  // namespace
}  // namespace ws
