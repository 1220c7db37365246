#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "flow/Gamemanagermain.h"
#include "progress/Levelsslection.h"
#include "scenes/GameSession.h"
#include "shared/SceneNames.h"

namespace ws {
namespace {

// What one session leaves in the statics must not reach the next, as it would not reach a new
// launch of the game: tests that play sessions one after another in one process depend on it.
TEST(GameStatics, EachSessionStartsLikeANewLaunch) {
    struct Case {
        std::string_view scene;
        int picked;
    };
    const Case cases[] = {{scenes::kLevel, 2}, {scenes::kLevelsMenu, 7}, {scenes::kLevel, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene));
        {
            GameSession first;
            Levelsslection::LevelSelected = c.picked;
            ASSERT_TRUE(first.start(c.scene));
            first.runFrames(2);
        }
        GameSession next;
        EXPECT_EQ(Levelsslection::LevelSelected, 0);
        EXPECT_EQ(Levelsslection::Instance(), nullptr);
        EXPECT_EQ(Gamemanagermain::Instance(), nullptr);
        // Opened without a pick, the level scene stays as authored: no briefing.
        ASSERT_TRUE(next.start(scenes::kLevel));
        next.runFrames(1);
        EXPECT_FALSE(next.engine().scene().find("Startpanelinstrctn")->activeSelf());
    }
}

}  // namespace
}  // namespace ws
