/*
 * Plays the game's own scenes and finds their objects by name, so a wrong name or a lost
 * connection between objects fails here. The level test picks a level, lets the briefing type
 * itself out and then uses the start button. The sound test mutes in the main menu and loads the
 * level in the same session, where volume and pause buttons must follow the stored choice.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/Gamemanagermain.h"
#include "progress/Levelsslection.h"
#include "scenes/GameSession.h"
#include "shared/PrefKeys.h"

namespace ws {
namespace {

class ScenePlacement : public ::testing::Test {
  protected:
    // The pick is static and outlives the session, so it is cleared for the next test.
    void TearDown() override { Levelsslection::LevelSelected = 0; }
    SceneObject& find(const char* name) {
        SceneObject* o = s.engine().scene().find(name);
        EXPECT_NE(o, nullptr) << name;
        if (!o) {
            // A reference cannot stand for a null object, so the throw ends the test here.
            throw std::runtime_error("missing scene object");
        }
        return *o;
    }
    GameSession s;
};

TEST_F(ScenePlacement, TheLevelTypesThePickedLevelsBriefingBeforeItsPlayButtonShows) {
    for (int level : {3, 20}) {
        SCOPED_TRACE(level);
        Levelsslection::LevelSelected = level;
        ASSERT_TRUE(s.start("level1"));
        s.runFrames(1);
        Label& briefing = *find("briefing").get<Label>();
        EXPECT_FALSE(find("playbtninstrct").activeSelf());
        s.runSeconds(12.0);
        // Searching back from position 0 can match only at the start, so this is a prefix check.
        // The full stop keeps a longer number such as 30 from passing for 3.
        EXPECT_EQ(briefing.text.rfind("Level " + std::to_string(level) + ".", 0), 0u)
            << briefing.text;
        ASSERT_TRUE(find("playbtninstrct").activeSelf());
        find("playbtninstrct").get<Button>()->click();
        EXPECT_FALSE(find("Startpanelinstrctn").activeSelf());
    }
}

TEST_F(ScenePlacement, TheMainMenusSoundSwitchCarriesIntoThePausePanel) {
    ASSERT_TRUE(s.start("Mainmenu"));
    s.runFrames(1);
    find("onClick").get<Button>()->click();
    EXPECT_EQ(s.engine().prefs().getString(prefkeys::kSound), "muted");
    Levelsslection::LevelSelected = 1;
    s.engine().loadScene("level1", LoadMode::Blocking);
    s.runFrames(2);
    EXPECT_FLOAT_EQ(s.engine().masterVolume(), 0.0f);
    EXPECT_TRUE(find("muteButton").activeSelf());
    EXPECT_FALSE(find("enableButton").activeSelf());
}

}  // namespace
}  // namespace ws
