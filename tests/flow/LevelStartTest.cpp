/*
 * Drives the level manager from scene start through the play tap, the delayed reveal of panel1,
 * completion and the pause and quit handlers. Levelsslection::LevelSelected picks the level before
 * the scene starts, and the manager then shows or skips the briefing by it. The handlers are
 * called directly rather than through taps, and the tests read back panels, clock, volume and the
 * stored "Unlocked" count. Clock and volume are often set to a value the code under test would not
 * choose, so that a value left alone can be told from one that was written.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Authoring.h"
#include "support/Play.h"

namespace ws {
namespace {

using play::active;
using play::kStep;
using play::run;

class LevelStart : public play::Fresh {};

TEST_F(LevelStart, BriefingShowsOnlyForAPickedLevel) {
    struct Case {
        int level;
        bool briefing;
        float timeScale;  // the scale the level scene leaves, from 0.5 before it opened
    };
    // Levels 1 and 20 are the ends of the accepted range, 0 and 21 the first values outside it.
    // Outside the range the clock keeps the 0.5 it had, and inside it start-up sets 1.
    const Case cases[] = {{0, false, 0.5f}, {1, true, 1.0f}, {20, true, 1.0f}, {21, false, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameSession s(play::quiet());
        s.engine().clock().setTimeScale(0.5f);
        Levelsslection::LevelSelected = c.level;
        ASSERT_TRUE(s.start("level1"));
        Gamemanagermain* gm = Gamemanagermain::Instance();
        ASSERT_NE(gm, nullptr);
        // Raised after the scene has started but before its first frame, so the check below proves
        // that this frame hides it.
        gm->levelfailpanel->setActive(true);  // start-up hides it whatever the scene had
        s.runFrames(1, kStep);
        EXPECT_EQ(active(s, "Startpanelinstrctn"), c.briefing);
        EXPECT_FALSE(active(s, "levelfailpanel"));
        EXPECT_EQ(s.engine().clock().timeScale(), c.timeScale);
        EXPECT_EQ(fieldText(*gm, "bar"), "Gamemanagermain");
    }
}

TEST_F(LevelStart, PlayTapHidesTheBriefingPlaysTheAirportAndRunsTime) {
    GameSession s(play::quiet());
    Gamemanagermain& gm = play::openLevel(s, 3);
    // With the clock stopped beforehand, the 1 read at the end can come only from the play
    // handler.
    s.engine().clock().setTimeScale(0.0f);
    gm.playbtninstrct();
    EXPECT_FALSE(active(s, "Startpanelinstrctn"));
    EXPECT_EQ(gm.airportnew->playCount(), 1);
    EXPECT_EQ(gm.airportnew->clip->name(), "airport");
    EXPECT_EQ(s.engine().clock().timeScale(), 1.0f);
}

// Where StopStep1 falls relative to the play tap, and whether panel1 ends up shown.
TEST_F(LevelStart, StopStep1CancelsOnlyAPendingReveal) {
    struct Case {
        const char* name;
        bool tap;
        double stopAfter;  // seconds after the tap (or the level's start)
        bool shownAtStop;
        bool shownAtEnd;
    };
    // The reveal is due two seconds after the tap. Stopping at 1.0 or 1.75 cancels it for good,
    // while at 3.0 the panel is already up and stays up.
    const Case cases[] = {
        {"before the play tap", false, 0.5, false, true},
        {"during the wait", true, 1.0, false, false},
        {"just before the reveal", true, 1.75, false, false},
        {"after the reveal", true, 3.0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s(play::quiet());
        Gamemanagermain& gm = play::openLevel(s, 1);
        if (c.tap) {
            gm.playbtninstrct();
            run(s, c.stopAfter);
            EXPECT_EQ(active(s, "panel1"), c.shownAtStop);
            gm.StopStep1();
        } else {
            // Before the tap no reveal is waiting, so StopStep1 has nothing to cancel, and it must
            // not block the one that the later tap starts.
            run(s, c.stopAfter);
            gm.StopStep1();
            gm.playbtninstrct();
        }
        // Long enough for a reveal that is still pending to come due, so a panel still hidden here
        // was really cancelled.
        run(s, 5.0);
        EXPECT_EQ(active(s, "panel1"), c.shownAtEnd);
    }
}

TEST_F(LevelStart, Panel1WaitsTwoSecondsOfGameTime) {
    GameSession s(play::quiet());
    Gamemanagermain& gm = play::openLevel(s, 1);
    gm.playbtninstrct();
    run(s, 1.0);
    gm.onpause();
    run(s, 10.0);
    EXPECT_FALSE(active(s, "panel1"));
    gm.onresume();
    run(s, 0.75);
    EXPECT_FALSE(active(s, "panel1"));
    run(s, 0.5);
    EXPECT_TRUE(active(s, "panel1"));
}

TEST_F(LevelStart, CompletingTheHighestOpenLevelRaisesTheCountByOne) {
    struct Case {
        int stored;  // -1: never written
        int level;
        int expected;
        bool written;
    };
    // At the largest int, adding one to the stored count before comparing it would overflow, so
    // the kMax rows guard the order of that arithmetic.
    constexpr int kMax = std::numeric_limits<int>::max();
    // The count rises only when the level is one above it: with 3 stored, level 4 gives 4, while
    // levels 3 and 5 leave 3. A missing count acts as 0, so level 1 writes 1 and level 2 writes
    // nothing. A stored -5 also acts as 0, yet stays -5 when level 2 is completed, because reading
    // it does not repair the store.
    const Case cases[] = {
        {3, 3, 3, true},
        {3, 4, 4, true},
        {3, 5, 3, true},
        {-1, 1, 1, true},
        {-1, 2, 0, false},
        {19, 20, 20, true},
        {-1, 0, 0, false},
        // Counts out of range, from an old or edited store: read as 0 and as all open.
        {-5, 1, 1, true},
        {-5, 2, -5, true},
        {20, 20, 20, true},
        {kMax, 20, kMax, true},
        {kMax, 19, kMax, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " / level " << c.level);
        GameSession s(play::quiet());
        if (c.stored != -1) {
            s.engine().prefs().setInt("Unlocked", c.stored);
        }
        Gamemanagermain& gm = play::openLevel(s, c.level);
        gm.onlevelcomplete();
        // Checked apart from the value, since getInt with a default of 0 cannot tell a missing key
        // from a stored 0.
        EXPECT_EQ(s.engine().prefs().find("Unlocked").has_value(), c.written);
        EXPECT_EQ(s.engine().prefs().getInt("Unlocked", 0), c.expected);
        // Completion shows nothing and stops nothing of its own: the landing zone does that.
        EXPECT_FALSE(active(s, "levelcompletepanel"));
        EXPECT_EQ(s.engine().masterVolume(), 1.0f);
    }
}

TEST_F(LevelStart, DialogAndPauseHandlersSetTimeAndSound) {
    struct Case {
        const char* handler;
        const char* panel;
        bool panelAfter;
        float timeScale;
        float volume;
    };
    // Each starts from the panel shown, time scale 0.5 and volume 0.5.
    const Case cases[] = {
        {"onpause", "pausepanel", true, 0.0f, 0.0f},
        {"onresume", "pausepanel", false, 1.0f, 1.0f},
        {"onquit", "quitpanel", false, 0.0f, 0.5f},
        // No returns to the level as it was before the dialog, sound on as the switch shows.
        {"onno", "quitpanel", false, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        GameSession s(play::quiet());
        Gamemanagermain& gm = play::openLevel(s, 1);
        // The panel starts in the opposite state to the expected one, so a handler that did
        // nothing would fail.
        play::object(s, c.panel).setActive(!c.panelAfter);
        // 0.5 is neither stopped nor full, so it shows what a handler leaves alone: onquit stops
        // the clock but keeps the volume at 0.5.
        s.engine().clock().setTimeScale(0.5f);
        s.engine().setMasterVolume(0.5f);
        gm.classInfo().findHandler(c.handler)->call(gm, "");
        EXPECT_EQ(active(s, c.panel), c.panelAfter);
        EXPECT_EQ(s.engine().clock().timeScale(), c.timeScale);
        EXPECT_EQ(s.engine().masterVolume(), c.volume);
    }
}

}  // namespace
}  // namespace ws
