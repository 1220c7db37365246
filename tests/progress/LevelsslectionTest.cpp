/*
 * Checks the level-select screen: which lock overlays show for a stored unlock count, how a
 * rewarded video raises that count, and what the level and back buttons do. The tests share one
 * rule, that level L is open when the count is at least L - 1, and compare all overlays against
 * it. The video tests let the reward arrive on the screen itself, after the player has left, and
 * on a later visit. Handlers are mostly called directly, so the overlays do not get in the way.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/ads/SimulatedAdHost.h"
#include "shared/SceneNames.h"
#include "support/Play.h"

namespace ws {
namespace {

using play::active;
using play::kStep;
using play::run;

class LevelSelect : public play::Fresh {
  protected:
    // Opens the level-select screen with `count` levels unlocked (-1: never written).
    static Levelsslection& open(GameSession& s, int count) {
        // Leaving the preference unwritten tests the default, which is not the same as storing -1.
        if (count != -1) {
            s.engine().prefs().setInt("Unlocked", count);
        }
        EXPECT_TRUE(s.start("LevelsMenu"));
        s.runFrames(1, kStep);
        // Valid while this screen is loaded; a test that leaves the screen must fetch the instance
        // again.
        return *Levelsslection::Instance();
    }

    // Level L (2..20) is open exactly when the count reaches L - 1.
    static void expectLocks(GameSession& s, int count) {
        for (int level = 2; level <= 20; ++level) {
            SCOPED_TRACE(level);
            // With count 5, lock6 is hidden because 5 < 5 is false, and lock7 shows because 5 < 6.
            EXPECT_EQ(active(s, "lock" + std::to_string(level)), count < level - 1);
        }
        // Level 20 opens at count 19, so from there nothing is left to unlock and the button goes.
        EXPECT_EQ(active(s, "UnlockBtn"), count <= 18);
    }
};

TEST_F(LevelSelect, OverlaysHideForEveryOpenLevel) {
    // 18 and 19 lie on either side of the last unlock; 25, -5 and the largest int are values
    // outside the useful range that the screen must still take.
    for (int count : {-1, 0, 1, 13, 18, 19, 25, -5, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(count);
        GameSession s(play::quiet());
        open(s, count);
        // A negative count locks the same levels as 0.
        expectLocks(s, count < 0 ? 0 : count);
    }
}

TEST_F(LevelSelect, UnlockByVideo) {
    struct Case {
        const char* name;
        int adMode;
        SimulatedAdHost::VideoOutcome outcome;
        int count;
        int expected;
    };
    using O = SimulatedAdHost::VideoOutcome;
    // A reward counts up from at least 0, so -5 becomes 1 and not -4. The largest int stays as it
    // is, since adding one would overflow.
    const Case cases[] = {
        {"watched with one level left", 1, O::Watched, 18, 19},
        {"ads off", 0, O::Watched, 0, 1},
        {"closed early", 1, O::ClosedEarly, 5, 5},
        {"unavailable", 1, O::Unavailable, 5, 5},
        {"below zero in the store", 1, O::Watched, -5, 1},
        {"ads off, below zero", 0, O::Watched, -2, 1},
        {"all open already, largest count", 1, O::Watched, std::numeric_limits<int>::max(),
         std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s(play::quiet(c.adMode));
        s.adHost().setVideoOutcome(c.outcome);
        Levelsslection& select = open(s, c.count);
        select.UnlockLevel_ByAd();
        if (c.adMode == 0) {
            // At once, inside the tap.
            EXPECT_EQ(s.engine().prefs().getInt("Unlocked", 0), c.expected);
            expectLocks(s, c.expected);
        }
        // The refresh comes in the very frame the count goes up, not on the next visit.
        for (int frame = 0; frame < 40 && s.engine().prefs().getInt("Unlocked", 0) == c.count;
             ++frame) {
            // Stops at the first frame in which the count changes, so the lock check below sees
            // that very frame. Where the count must not change, all 40 frames run, which gives a
            // wrong reward time to show up.
            s.runFrames(1, kStep);
        }
        EXPECT_EQ(s.engine().prefs().getInt("Unlocked", 0), c.expected);
        expectLocks(s, c.expected);
        EXPECT_EQ(s.engine().sceneName(), scenes::kLevelsMenu);
    }
}

TEST_F(LevelSelect, UnlockStillCountsWhenTheScreenIsLeftDuringTheVideo) {
    for (const char* exit : {"bckbtnlvl", "level button"}) {
        SCOPED_TRACE(exit);
        GameSession s(play::quiet());
        Levelsslection& select = open(s, 4);
        select.UnlockLevel_ByAd();
        if (std::string(exit) == "bckbtnlvl") {
            select.bckbtnlvl();
        } else {
            select.ButtonClick("1");
        }
        run(s, 4.0);
        // Makes sure the screen was really left, so the reward did not depend on it still being
        // there.
        EXPECT_NE(s.engine().sceneName(), scenes::kLevelsMenu);
        EXPECT_EQ(s.engine().prefs().getInt("Unlocked", 0), 5);
    }
}

TEST_F(LevelSelect, AnUnlockLandingOnALaterVisitShowsOnTheScreenThen) {
    struct Case {
        const char* name;
        const char* away;  // where the player goes while the video runs
    };
    const Case cases[] = {{"back to the main menu", "Mainmenu"}, {"into a level", "level1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s(play::quiet());
        // Six seconds outlast the two runs of 1 s below, so the reward is still to come when the
        // screen opens for the second time.
        s.adHost().setVideoSeconds(6.0);
        Levelsslection& select = open(s, 4);
        select.UnlockLevel_ByAd();
        if (std::string(c.away) == "Mainmenu") {
            select.bckbtnlvl();
        } else {
            select.ButtonClick("1");
        }
        run(s, 1.0);
        ASSERT_EQ(s.engine().sceneName(), c.away);
        s.engine().loadScene(scenes::kLevelsMenu, LoadMode::Background);
        run(s, 1.0);
        ASSERT_EQ(s.engine().sceneName(), scenes::kLevelsMenu);
        // Still four: the video is running, and the overlays follow the stored count.
        expectLocks(s, 4);
        // Brings the total to 7 s, past the end of the 6 s video.
        run(s, 5.0);
        EXPECT_EQ(s.engine().prefs().getInt("Unlocked", 0), 5);
        expectLocks(s, 5);
        // The tap returns the name of the object that took it, so "6" proves that lock6 no longer
        // covers the button.
        EXPECT_EQ(play::tap(s, "6"), "6");
    }
}

TEST_F(LevelSelect, ButtonClickTakesOnlyTheExactNumbers) {
    struct Case {
        const char* text;
        int before;
        int after;
    };
    // Text with a leading zero, a space or a number outside 1 to 20 leaves the earlier pick in
    // place: "07" after 3 keeps 3. The level scene opens all the same.
    const Case cases[] = {
        {"7", 0, 7},  {"20", 3, 20}, {"1", 3, 1}, {"21", 3, 3}, {"07", 3, 3},
        {" 7", 3, 3}, {"7 ", 3, 3},  {"", 0, 0},  {"0", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        GameSession s(play::quiet());
        Levelsslection& select = open(s, 0);
        // An odd scale shows that picking a level leaves time alone, unlike the back button, which
        // sets it to 1.
        s.engine().clock().setTimeScale(0.5f);
        Levelsslection::LevelSelected = c.before;
        select.ButtonClick(c.text);
        EXPECT_EQ(Levelsslection::LevelSelected, c.after);
        EXPECT_EQ(s.engine().clock().timeScale(), 0.5f);
        // A background load: the screen runs one more frame, then the level opens.
        s.runFrames(1, kStep);
        EXPECT_EQ(s.engine().sceneName(), scenes::kLevelsMenu);
        s.runFrames(1, kStep);
        EXPECT_EQ(s.engine().sceneName(), scenes::kLevel);
    }
}

TEST_F(LevelSelect, BackRunsTimeAgainBeforeTheMainMenuLoads) {
    GameSession s(play::quiet());
    Levelsslection& select = open(s, 0);
    s.engine().clock().setTimeScale(0.0f);
    select.bckbtnlvl();
    // Checked before another frame runs, so the handler itself must have set the scale and not the
    // scene it loads.
    EXPECT_EQ(s.engine().clock().timeScale(), 1.0f);
    s.runFrames(2, kStep);
    EXPECT_EQ(s.engine().sceneName(), scenes::kMainmenu);
}

}  // namespace
}  // namespace ws
