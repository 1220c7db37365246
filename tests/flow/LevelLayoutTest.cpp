/*
 * Checks how the level scene sets itself up for the picked level: the time on the clock, which
 * aircraft and camera pair is active and which level group is shown, and then how the throttle
 * lever acts in flight and after a failure. The picked level travels in the static
 * Levelsslection::LevelSelected, which must be set before the scene starts. The layout is read
 * after one frame, of zero length where the countdown must not touch the time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Authoring.h"
#include "engine/flight/Aircraft.h"
#include "engine/flight/ThrottleInput.h"
#include "engine/ui/ScrollBar.h"
#include "shared/LevelNumber.h"
#include "support/Flying.h"
#include "support/Play.h"

namespace ws {
namespace {

using play::kStep;

class LevelLayout : public play::Fresh {};

// Own active flags of the two pairs (planeone, camraone, planetwo, camratwo) and the 20 groups.
std::vector<bool> layoutFlags(const Gamemanagermain& gm) {
    // The table test builds its expected vector in this same order, so the two must change
    // together: the pairs take indexes 0 to 3 and group n takes n + 3, so group 8 is at 11.
    std::vector<bool> flags{gm.planeone->activeSelf(), gm.camraone->activeSelf(),
                            gm.planetwo->activeSelf(), gm.camratwo->activeSelf()};
    for (int n = levels::kFirst; n <= levels::kLast; ++n) {
        flags.push_back(gm.levelGroup(n)->activeSelf());
    }
    return flags;
}

TEST_F(LevelLayout, EachLevelGetsItsTimeItsAircraftAndOnlyItsGroup) {
    struct Row {
        int level;
        float seconds;
        int pair;
    };
    // The second pair flies levels 8, 9, 10 and 12 but not 11, so the choice is no simple range.
    const Row table[] = {
        {1, 130, 1},  {2, 130, 1},  {3, 180, 1},  {4, 180, 1},  {5, 280, 1},
        {6, 230, 1},  {7, 200, 1},  {8, 200, 2},  {9, 180, 2},  {10, 250, 2},
        {11, 180, 1}, {12, 210, 2}, {13, 210, 1}, {14, 210, 1}, {15, 210, 1},
        {16, 210, 1}, {17, 210, 1}, {18, 210, 1}, {19, 210, 1}, {20, 210, 1},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.level);
        GameSession s(play::quiet());
        Levelsslection::LevelSelected = row.level;
        ASSERT_TRUE(s.start("level1"));
        Gamemanagermain& gm = *Gamemanagermain::Instance();
        // Before the first frame the countdown has not run, so the table's time shows as set.
        s.runFrames(1, 0.0);
        EXPECT_EQ(gm.timermain, row.seconds);
        // For level 8 this starts as false, false, true, true, and then only the eighth group is
        // true.
        std::vector<bool> expected{row.pair == 1, row.pair == 1, row.pair == 2, row.pair == 2};
        for (int n = levels::kFirst; n <= levels::kLast; ++n) {
            expected.push_back(n == row.level);
        }
        EXPECT_EQ(layoutFlags(gm), expected);
    }
}

TEST_F(LevelLayout, NoPickedLevelLeavesTheSceneAsBuilt) {
    // 0 and 21 lie just outside the valid levels on either side, and -1 covers negative numbers.
    for (int level : {0, 21, -1}) {
        SCOPED_TRACE(level);
        GameSession s(play::quiet());
        Levelsslection::LevelSelected = level;
        ASSERT_TRUE(s.start("level1"));
        Gamemanagermain& gm = *Gamemanagermain::Instance();
        // Authored differently from every row, so a stray write would show.
        gm.planeone->setActive(false);
        gm.camratwo->setActive(false);
        gm.levelGroup(20)->setActive(false);
        const float authoredTime = gm.timermain;
        const std::vector<bool> authored = layoutFlags(gm);
        s.runFrames(1, 0.0);
        EXPECT_EQ(layoutFlags(gm), authored);
        EXPECT_EQ(gm.timermain, authoredTime);
    }
}

// The lever belongs to the aircraft the level is flown with.
TEST_F(LevelLayout, ThrottleLeverDrivesThePickedAircraft) {
    // These two levels sit on either side of the first change of aircraft, so a lever tied to one
    // fixed aircraft would fail one of them.
    for (int level : {7, 8}) {
        SCOPED_TRACE(level);
        GameSession s(play::quiet());
        Gamemanagermain& gm = play::openLevel(s, level);
        gm.object().get<ScrollBar>()->setValue(0.75f);
        s.runFrames(1, kStep);
        SceneObject& flown = level == 8 ? *gm.planetwo : *gm.planeone;
        EXPECT_EQ(fieldText(*flown.get<Aircraft>(), "throttleInput"), "0.75");
    }
}

TEST_F(LevelLayout, FailedLevelPullsTheThrottleBackAndCutsTheLever) {
    struct Case {
        const char* name;
        bool failPanel;
        float bar;
        bool leverAfter;
        float barAfter;
    };
    // The lever is cut only when the panel is up and the throttle is open. At 0 there is nothing
    // to pull back, so the lever stays enabled.
    const Case cases[] = {
        {"failed with throttle open", true, 0.5f, false, 0.0f},
        {"failed with throttle closed", true, 0.0f, true, 0.0f},
        {"flying", false, 0.7f, true, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s(play::quiet());
        Gamemanagermain& gm = play::openLevel(s, 2);
        auto& bar = *gm.object().get<ScrollBar>();
        auto& lever = *gm.object().get<ThrottleInput>();
        bar.setValue(c.bar);
        // Only the panel is switched here. Failing through onlevelfail() would also stop game time
        // and mute the sound.
        gm.levelfailpanel->setActive(c.failPanel);
        s.runFrames(1, kStep);
        EXPECT_EQ(lever.enabled(), c.leverAfter);
        EXPECT_EQ(bar.value(), c.barAfter);
        // A cut lever no longer reaches the engine, whatever the bar shows later.
        bar.setValue(0.9f);
        s.runFrames(1, kStep);
        // One comparison covers both outcomes: a live lever must deliver exactly 0.9, a cut one
        // must not. In the closed-throttle case 0.9 still arrives although the panel is up.
        EXPECT_EQ(fieldText(*gm.planeone->get<Aircraft>(), "throttleInput") == "0.9", c.leverAfter);
    }
}

}  // namespace
}  // namespace ws
