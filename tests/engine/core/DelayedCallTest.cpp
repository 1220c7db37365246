/*
 * Checks calls that a component schedules by handler name: they follow game time, fire once and
 * vanish with the component. Each test starts scene "a", whose one component notes the game time
 * of each ring, then steps the engine in frames of 0.1 s.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace ws {
namespace {

class Alarm : public Behaviour<Alarm> {
  public:
    static constexpr std::string_view kClassName = "Alarm";
    // invoke finds the method by this text, not by its C++ name.
    static void reflect(Reflect<Alarm>& r) { r.handler("ring", &Alarm::ring); }
    void ring() { rungAt.push_back(engine().clock().gameTime()); }
    std::vector<double> rungAt;
};

class DelayedCallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.log().setEcho(false);
        engine.catalogue().add("a", [&](Scene& s) { alarm = &s.create("alarm").add<Alarm>(); });
        engine.catalogue().add("b", [](Scene&) {});
        engine.start("a");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.frame(0.1);
        }
    }
    Engine engine;
    Alarm* alarm = nullptr;
};

TEST_F(DelayedCallTest, FiresOnceAfterItsGameTimeAndWaitsThroughTimeScaleZero) {
    alarm->invoke("ring", 0.5f);
    frames(2);
    engine.clock().setTimeScale(0.0f);
    // Two real seconds pass here, four times the delay, while game time stays at 0.2 s.
    frames(20);
    EXPECT_TRUE(alarm->rungAt.empty());
    engine.clock().setTimeScale(1.0f);
    frames(10);
    ASSERT_EQ(alarm->rungAt.size(), 1u);
    // Two frames before the pause and three after it make 0.5 s. The seven frames left over show
    // that the call does not repeat.
    EXPECT_NEAR(alarm->rungAt[0], 0.5, 1e-9);
}

TEST_F(DelayedCallTest, UnknownHandlerIsLoggedAndIgnored) {
    // Misspelt on purpose: no handler has this name, and the log must quote it.
    alarm->invoke("rnig", 0.1f);
    frames(3);
    EXPECT_TRUE(alarm->rungAt.empty());
    EXPECT_NE(engine.log().last().find("\"rnig\""), std::string::npos);
}

TEST_F(DelayedCallTest, DroppedWithItsComponent) {
    alarm->invoke("ring", 0.3f);
    // Once the scene is replaced alarm dangles, so the last check looks only at the engine.
    engine.loadScene("b", LoadMode::Blocking);
    frames(10);  // under the sanitizer build: no call reaches the freed component
    EXPECT_EQ(engine.sceneName(), "b");
}

}  // namespace
}  // namespace ws
