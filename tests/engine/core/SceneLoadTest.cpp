/*
 * Checks in which frame a requested scene takes over from the running one, for blocking and
 * background loads, repeated requests and unknown names. The scene "old" holds a Ticker that
 * counts its updates and "new" holds only an object named "fresh", so the scene name, the count
 * and a lookup tell which one is live. A request alone swaps nothing: the tests have to run frames
 * to see its effect.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "support/Probe.h"

namespace ws {
namespace {

int gSurvivor = 0;  // a static the scenes share, like the selected level

class Ticker : public Behaviour<Ticker> {
  public:
    static constexpr std::string_view kClassName = "Ticker";
    void update() override { ++ticks; }
    int ticks = 0;
};

class SceneLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.log().setEcho(false);
        // The builder runs again whenever "old" is loaded, so `ticker` then points into the newest
        // copy of the scene.
        engine.catalogue().add("old", [&](Scene& s) { ticker = &s.create("t").add<Ticker>(); });
        engine.catalogue().add("new", [](Scene& s) { s.create("fresh"); });
        engine.start("old");
    }
    Engine engine;
    Ticker* ticker = nullptr;
};

TEST_F(SceneLoadTest, BackgroundLoadKeepsTheOldSceneRunningForItsFrames) {
    engine.setBackgroundLoadFrames(3);
    engine.frame(0.1);
    gSurvivor = 7;
    engine.loadScene("new", LoadMode::Background);
    for (int i = 0; i < 3; ++i) {
        engine.frame(0.1);
        EXPECT_EQ(engine.sceneName(), "old");
    }
    // One update before the request and three during the load make 4. The count is read here
    // because the next frame replaces the scene that owns the ticker.
    EXPECT_EQ(ticker->ticks, 4);
    engine.frame(0.1);
    EXPECT_EQ(engine.sceneName(), "new");
    EXPECT_EQ(gSurvivor, 7);
}

TEST_F(SceneLoadTest, BlockingLoadReplacesTheSceneBeforeTheNextFrame) {
    engine.frame(0.1);
    engine.loadScene("new", LoadMode::Blocking);
    EXPECT_EQ(engine.sceneName(), "old");
    engine.frame(0.1);
    EXPECT_EQ(engine.sceneName(), "new");
    EXPECT_NE(engine.scene().find("fresh"), nullptr);
}

TEST_F(SceneLoadTest, ABlockingLoadAskedBetweenFramesReplacesTheSceneBeforeTheNextOne) {
    engine.frame(0.1);
    const int ticksBefore = ticker->ticks;
    engine.loadScene("new", LoadMode::Blocking);  // as a tap between two frames would
    // A Ref turns null when its object is destroyed, so it can still be tested after the swap,
    // when the raw pointer dangles.
    Ref<Ticker> old(ticker);
    engine.frame(0.1);
    EXPECT_FALSE(old);
    EXPECT_EQ(ticksBefore, 1);
    EXPECT_EQ(engine.sceneName(), "new");
}

TEST_F(SceneLoadTest, ALaterRequestReplacesAnEarlierOne) {
    engine.setBackgroundLoadFrames(2);
    engine.loadScene("new", LoadMode::Background);
    engine.loadScene("old", LoadMode::Background);
    // With two background frames the swap is due in the third, so four frames give a leftover
    // request for "new" time to show.
    for (int i = 0; i < 4; ++i) {
        engine.frame(0.1);
    }
    EXPECT_EQ(engine.sceneName(), "old");
    EXPECT_EQ(engine.scene().find("fresh"), nullptr);
}

TEST_F(SceneLoadTest, UnknownSceneIsLoggedAndTheCurrentSceneStays) {
    engine.loadScene("level21", LoadMode::Background);
    engine.frame(0.1);
    engine.frame(0.1);
    EXPECT_EQ(engine.sceneName(), "old");
    EXPECT_FALSE(engine.loadPending());
    EXPECT_NE(engine.log().last().find("\"level21\""), std::string::npos);
}

}  // namespace
}  // namespace ws
