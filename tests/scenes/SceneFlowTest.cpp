/*
 * Plays the game through its scenes with simulated taps, and walks the built scenes to check their
 * layout and wiring. A test starts a GameSession at a scene, waits out the loading cover before
 * tapping, and then runs frames by hand, because a scene change shows only after the frames that
 * carry it out. The tap helper returns the name of whatever took the tap, so comparing it with the
 * name asked for tells a reachable button from one that something else covers. The level pick is a
 * static shared by all sessions in the process, so tests that depend on it set it before they
 * start a scene.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "engine/core/Authoring.h"
#include "engine/ui/Button.h"
#include "shared/LevelNumber.h"
#include "shared/SceneNames.h"
#include "support/Play.h"

namespace ws {
namespace {

using play::active;
using play::kStep;
using play::run;
using play::tap;

class SceneFlow : public play::Fresh {};

TEST_F(SceneFlow, SplashToMenusToALevelAndBackByTaps) {
    GameSession s(play::quiet());
    Engine& e = s.engine();
    // Time is frozen before the start on purpose: starting the game must set the scale back to 1,
    // or the splash, which counts game time, would never end.
    e.clock().setTimeScale(0.0f);
    ASSERT_TRUE(s.start());
    EXPECT_EQ(e.sceneName(), scenes::kSplash);
    EXPECT_TRUE(e.device().screenAwake());
    EXPECT_EQ(e.clock().timeScale(), 1.0f);

    // 3.7 s of game time, then a background load that lets the splash run one more frame.
    s.runFrames(370, 0.01);
    EXPECT_EQ(e.sceneName(), scenes::kSplash);
    // Frame 371 starts the load while the splash is still the current scene, and frame 372 shows
    // the menu.
    s.runFrames(1, 0.01);
    EXPECT_TRUE(e.loadPending());
    s.runFrames(1, 0.01);
    EXPECT_EQ(e.sceneName(), scenes::kMainmenu);

    // The loading cover keeps the menu from taps for its first 2 s.
    EXPECT_EQ(tap(s, "OnPlay"), "loadingscreen");
    // 1.75 s is still short of the cover's 2 s, so the cover must be up; waitForCover then sees it
    // out.
    run(s, 1.75);
    EXPECT_TRUE(active(s, "loadingscreen"));
    play::waitForCover(s);
    EXPECT_FALSE(active(s, "loadingscreen"));
    EXPECT_EQ(tap(s, "OnPlay"), "OnPlay");
    s.runFrames(1, kStep);  // blocking: gone by the next frame
    EXPECT_EQ(e.sceneName(), scenes::kLevelsMenu);

    play::waitForCover(s);
    // With nothing unlocked the lock over button 2 takes the tap, so neither a load nor a level
    // pick may follow. Level 1 has no lock and opens at once.
    EXPECT_EQ(tap(s, "2"), "lock2");
    EXPECT_FALSE(e.loadPending());
    EXPECT_EQ(Levelsslection::LevelSelected, 0);
    EXPECT_EQ(tap(s, "1"), "1");
    EXPECT_EQ(Levelsslection::LevelSelected, 1);
    // Two frames leave room for a load that lets the old scene run once more before the new one
    // replaces it.
    s.runFrames(2, kStep);
    EXPECT_EQ(e.sceneName(), scenes::kLevel);

    play::waitForCover(s);
    EXPECT_TRUE(active(s, "Startpanelinstrctn"));
    // The panel can be active before its button is visible, so the tap has to wait. This is an
    // assertion because the steps below need the briefing gone.
    ASSERT_TRUE(play::waitUntilVisible(s, "playbtninstrct"));
    EXPECT_EQ(tap(s, "playbtninstrct"), "playbtninstrct");
    EXPECT_FALSE(active(s, "Startpanelinstrctn"));
    EXPECT_EQ(tap(s, "onpause"), "onpause");
    EXPECT_TRUE(active(s, "pausepanel"));
    EXPECT_EQ(tap(s, "onresume"), "onresume");
    EXPECT_FALSE(active(s, "pausepanel"));

    EXPECT_EQ(tap(s, "openquitpanel"), "openquitpanel");
    EXPECT_TRUE(active(s, "quitpanel"));
    EXPECT_EQ(tap(s, "onno"), "onno");
    EXPECT_FALSE(active(s, "quitpanel"));

    // Calling the timer's end directly brings up the fail panel without playing out the whole
    // countdown.
    Gamemanagermain::Instance()->ontimerstop();
    s.runFrames(1, kStep);
    EXPECT_TRUE(active(s, "levelfailpanel"));
    EXPECT_EQ(tap(s, "onbackbtninxtrct"), "onbackbtninxtrct");
    s.runFrames(2, kStep);
    EXPECT_EQ(e.sceneName(), scenes::kLevelsMenu);

    play::waitForCover(s);
    EXPECT_EQ(tap(s, "bckbtnlvl"), "bckbtnlvl");
    s.runFrames(2, kStep);
    EXPECT_EQ(e.sceneName(), scenes::kMainmenu);

    play::waitForCover(s);
    EXPECT_EQ(tap(s, "openquitpanel"), "openquitpanel");
    EXPECT_EQ(tap(s, "OnPlay"), "quitpanel");  // the dialog keeps taps from the menu
    EXPECT_EQ(tap(s, "closequitpanel"), "closequitpanel");
    EXPECT_FALSE(active(s, "quitpanel"));
    EXPECT_EQ(tap(s, "openquitpanel"), "openquitpanel");
    EXPECT_EQ(tap(s, "onyes"), "onyes");
    // Quitting is only a request noted on the device, so the test process goes on and can read it.
    EXPECT_TRUE(e.device().quitRequested());
}

TEST_F(SceneFlow, SplashWaitsForGameTime) {
    GameSession s(play::quiet());
    ASSERT_TRUE(s.start());
    // The freeze has to come after the start, which sets the scale to 1. Ten real seconds then
    // pass without ending the splash, while 4 s of running time exceed the 3.7 s it needs.
    s.engine().clock().setTimeScale(0.0f);
    run(s, 10.0);
    EXPECT_EQ(s.engine().sceneName(), scenes::kSplash);
    s.engine().clock().setTimeScale(1.0f);
    run(s, 4.0);
    EXPECT_EQ(s.engine().sceneName(), scenes::kMainmenu);
}

// A count of n opens levels 1 to n + 1. With 5, level 6 takes its own tap and level 7 is still
// under lock7; with 19 the last level, 20, is open.
TEST_F(SceneFlow, OpenLevelsTakeTheirButtonTaps) {
    struct Case {
        int count;
        int level;
        std::string tookTap;
    };
    const Case cases[] = {
        {0, 1, "1"}, {0, 2, "lock2"}, {5, 6, "6"}, {5, 7, "lock7"}, {19, 20, "20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " / " << c.level);
        // Cleared for each row, so that the pick checked below can only come from this row's tap.
        Levelsslection::LevelSelected = 0;
        GameSession s(play::quiet());
        s.engine().prefs().setInt("Unlocked", c.count);
        ASSERT_TRUE(s.start(scenes::kLevelsMenu));
        play::waitForCover(s);
        EXPECT_EQ(tap(s, std::to_string(c.level)), c.tookTap);
        // A tap that the lock took must leave the pick at 0; otherwise the pick is the number on
        // the button.
        EXPECT_EQ(Levelsslection::LevelSelected,
                  c.tookTap == "lock" + std::to_string(c.level) ? 0 : c.level);
    }
}

TEST_F(SceneFlow, FreeRoamButtonsLeadBackIntoTheMenus) {
    struct Case {
        const char* button;
        std::string_view target;
    };
    const Case cases[] = {
        {"Restart", scenes::kGamePlay},
        {"Open", scenes::kMainmenu},
        {"Open_LevelsMenu", scenes::kLevelsMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        GameSession s(play::quiet());
        ASSERT_TRUE(s.start(scenes::kMainmenu));
        play::waitForCover(s);
        EXPECT_EQ(tap(s, "Restart"), "Restart");
        s.runFrames(1, kStep);
        ASSERT_EQ(s.engine().sceneName(), scenes::kGamePlay);
        // The reference turns false once its object is destroyed. Restart leads from the free-roam
        // scene to the same scene, so the name alone could not show that it was built anew.
        const Ref<SceneObject> ground(s.engine().scene().find("ground"));
        ASSERT_TRUE(ground);
        EXPECT_EQ(tap(s, c.button), c.button);
        s.runFrames(2, kStep);
        EXPECT_EQ(s.engine().sceneName(), c.target);
        EXPECT_FALSE(ground);  // a fresh scene each time
    }
}

TEST_F(SceneFlow, EveryButtonIsBoundAndEveryControllerReferenceSet) {
    for (std::string_view name : {scenes::kSplash, scenes::kMainmenu, scenes::kLevelsMenu,
                                  scenes::kLevel, scenes::kGamePlay}) {
        SCOPED_TRACE(name);
        GameSession s(play::quiet());
        // With a level picked, the level scene opens as it does for a player instead of staying as
        // authored.
        Levelsslection::LevelSelected = 1;
        ASSERT_TRUE(s.start(name));
        s.runFrames(1, kStep);
        s.engine().scene().forEach([&](SceneObject& o) {
            if (auto* b = o.get<Button>()) {
                EXPECT_FALSE(b->bindingText().empty()) << o.path();
                // A question mark anywhere in the binding text counts as a button that is not
                // properly bound.
                EXPECT_EQ(b->bindingText().find('?'), std::string::npos) << o.path();
            }
        });
        // The log is searched for plain words, so any new message containing "field" fails this
        // test, even a harmless one.
        for (const std::string& line : s.engine().log().lines()) {
            EXPECT_EQ(line.find("unknown handler"), std::string::npos) << line;
            EXPECT_EQ(line.find("field"), std::string::npos) << line;
        }
    }

    GameSession s(play::quiet());
    Gamemanagermain& gm = play::openLevel(s, 1);
    // Reads the controller's fields as text through its class information, so a field added there
    // is checked without a change here. An unset reference reads as "null".
    for (const FieldInfo& field : gm.classInfo().fields) {
        EXPECT_NE(field.read(gm), "null") << field.name;
    }
    // Each field names its object, so tools find them by the field's name.
    for (const char* field :
         {"levelfailpanel", "Startpanelinstrctn", "panel1", "timermaintext", "planeone", "camraone",
          "leveloneobjects", "levelstwentyteenobjects", "airportnew"}) {
        EXPECT_EQ(fieldText(gm, field), field);
    }
}

// Every button of every scene, shown or not (the failed, completed and pause panels' too), is big
// enough for a thumb where a phone held sideways shows the layout at its smallest.
TEST_F(SceneFlow, EveryButtonAThumbCanHit) {
    for (std::string_view name : {scenes::kSplash, scenes::kMainmenu, scenes::kLevelsMenu,
                                  scenes::kLevel, scenes::kGamePlay}) {
        SCOPED_TRACE(name);
        GameSession s(play::quiet());
        Levelsslection::LevelSelected = 1;
        ASSERT_TRUE(s.start(name));
        s.runFrames(1, kStep);
        int buttons = 0;
        s.engine().scene().forEach([&](SceneObject& o) {
            const auto* b = o.get<Button>();
            // Buttons that do not catch taps are neither measured nor counted.
            if (b == nullptr || !b->catchesTaps) {
                return;
            }
            ++buttons;
            EXPECT_GE(b->size.x, UiElement::kMinTarget) << o.path();
            EXPECT_GE(b->size.y, UiElement::kMinTarget) << o.path();
        });
        // Without this count a scene that lost its buttons would pass with nothing measured. Only
        // the splash may have none.
        EXPECT_TRUE(name == scenes::kSplash || buttons > 0);
    }
}

// The one list of level groups is what the scene creates, the fields name and levels pick.
TEST_F(SceneFlow, EachLevelPicksTheGroupItsListEntryNames) {
    GameSession s(play::quiet());
    Gamemanagermain& gm = play::openLevel(s, 1);
    std::set<std::string_view> names;
    for (int level = levels::kFirst; level <= levels::kLast; ++level) {
        SCOPED_TRACE(level);
        // Levels count from 1 and the list from 0, so level 20 reads entry 19.
        const std::string_view name =
            Gamemanagermain::kLevelGroups[static_cast<std::size_t>(level - 1)].name;
        // Inserting fails for a name already in the set, which catches two levels sharing one
        // group.
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
        const SceneObject* group = gm.levelGroup(level);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->name(), name);
        // Compares addresses: the controller and the scene must mean the same object, not two of
        // the same name.
        EXPECT_EQ(s.engine().scene().find(std::string(name)), group);
        EXPECT_EQ(fieldText(gm, std::string(name).c_str()), name);
    }
    // The nearest numbers outside 1 to 20, and a negative one, must give null instead of reading
    // past the list.
    for (const int outside : {0, -1, 21}) {
        EXPECT_EQ(gm.levelGroup(outside), nullptr) << outside;
    }
}

TEST_F(SceneFlow, LockOverlaysCoverTheirButtonsExactly) {
    GameSession s(play::quiet());
    ASSERT_TRUE(s.start(scenes::kLevelsMenu));
    for (int level = 2; level <= 20; ++level) {
        SCOPED_TRACE(level);
        auto* button = play::object(s, std::to_string(level)).get<UiElement>();
        auto* lock = play::object(s, "lock" + std::to_string(level)).get<UiElement>();
        ASSERT_TRUE(button && lock);
        // The same place and size with a higher draw order leave no edge of a locked button open
        // to a tap.
        EXPECT_EQ(lock->position, button->position);
        EXPECT_EQ(lock->size, button->size);
        EXPECT_GT(lock->drawOrder, button->drawOrder);
    }
    // The list starts with lock2, so its entry 0 belongs to level 2.
    EXPECT_EQ(fieldText(*Levelsslection::Instance(), "LockedeBtn").substr(0, 14), "[lock2, lock3,");
}

}  // namespace
}  // namespace ws
