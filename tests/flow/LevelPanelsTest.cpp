#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "scenes/Play.h"

namespace ws {
namespace {

using play::active;

class LevelPanels : public play::Fresh {};

TEST_F(LevelPanels, EndOfLevelPanelsKeepTapsOffTheHudButtons) {
    struct Ending {
        const char* panel;
        std::function<void(GameSession&, Gamemanagermain&)> end;
    };
    const Ending endings[] = {
        {"levelfailpanel",
         [](GameSession& s, Gamemanagermain& gm) {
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
            EXPECT_EQ(play::tap(s, button), std::string(e.panel) + "_hudcover");
            EXPECT_FALSE(active(s, "pausepanel"));
            EXPECT_FALSE(active(s, "quitpanel"));
            EXPECT_EQ(s.engine().clock().timeScale(), 0.0f);
        }
    }
}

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
