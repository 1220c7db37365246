/*
 * Taps a small scene at chosen points and checks what takes them: a button bound to a handler, a
 * panel lying over it, or a scroll bar. The handlers record their calls, so a test can tell a tap
 * that found the button from one that also ran its binding. Taps are also tried while a scene load
 * is pending and while the scene holds them back. The fixture's raw pointers refer to objects of
 * the loaded scene and must be fetched again after a reload.
 */
#include "engine/ui/TapRouter.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollBar.h"

namespace ws {
namespace {

// Counts taps and remembers the argument it was called with.
class Counter : public Behaviour<Counter> {
  public:
    static constexpr std::string_view kClassName = "Counter";
    // Binding goes by these registered names, not by the C++ members alone.
    static void reflect(Reflect<Counter>& r) {
        r.handler("hit", &Counter::hit).handler("pick", &Counter::pick);
    }
    void hit() { ++hits; }
    void pick(std::string name) { picked = std::move(name); }
    // Left out of reflect on purpose, so that binding to it has to fail.
    void notAHandler() {}
    int hits = 0;
    std::string picked;
};

class TapRouterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.log().setEcho(false);
        // The builder runs again when "ui" is reloaded, so it captures the fixture and must not
        // count on running once.
        engine.catalogue().add("ui", [&](Scene& s) {
            SceneObject& target = s.create("target");
            counter = &target.add<Counter>();
            SceneObject& b = s.create("7");
            button = &b.add<Button>();
            button->position = {100, 100};
            button->size = {80, 80};
            button->bind(*counter, "pick", "7");
            lock = &s.create("lock7");
            Panel& overlay = lock->add<Panel>();
            // The panel covers the same rectangle as the button, and its draw order puts it on
            // top, so it meets the tap first.
            overlay.position = {100, 100};
            overlay.size = {80, 80};
            overlay.drawOrder = 1;
            SceneObject& bar = s.create("bar");
            scroll = &bar.add<ScrollBar>();
            scroll->position = {1000, 200};
            scroll->size = {40, 400};
        });
        engine.start("ui");
    }
    Engine engine;
    Counter* counter = nullptr;
    Button* button = nullptr;
    SceneObject* lock = nullptr;
    ScrollBar* scroll = nullptr;
};

TEST_F(TapRouterTest, AnActiveOverlaySwallowsTheTapAndAHiddenOneLetsItThrough) {
    EXPECT_NE(TapRouter::tap(engine.scene(), button->centre()), button);
    EXPECT_EQ(counter->picked, "");
    lock->setActive(false);
    EXPECT_EQ(TapRouter::tap(engine.scene(), button->centre()), button);
    EXPECT_EQ(counter->picked, "7");
}

TEST_F(TapRouterTest, TapOutsideEverythingHitsNothing) {
    EXPECT_EQ(TapRouter::tap(engine.scene(), {5, 5}), nullptr);
}

TEST_F(TapRouterTest, ScrollBarTakesItsValueFromWhereItIsTapped) {
    TapRouter::tap(engine.scene(), {1020, 300});
    EXPECT_FLOAT_EQ(scroll->value(), 0.75f);
    // Values stop at 1, so 3.0 reads back as 1.0.
    scroll->setValue(3.0f);
    EXPECT_FLOAT_EQ(scroll->value(), 1.0f);
}

TEST_F(TapRouterTest, ASceneBeingLeftTakesNoMoreTaps) {
    lock->setActive(false);
    engine.catalogue().add("next", [](Scene& s) { s.create("empty"); });
    struct Case {
        const char* name;
        LoadMode mode;
        int loadFrames;
    };
    const Case cases[] = {
        {"background load under way", LoadMode::Background, 3},
        {"blocking load asked for between frames", LoadMode::Blocking, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.setBackgroundLoadFrames(c.loadFrames);
        engine.loadScene("ui", c.mode);
        // The overlay is hidden and the button lies under this point, so only the pending load can
        // explain a null result.
        EXPECT_EQ(TapRouter::hitTest(engine.scene(), button->centre()), nullptr);
        EXPECT_EQ(TapRouter::tap(engine.scene(), button->centre()), nullptr);
        EXPECT_EQ(counter->picked, "");
        // Runs one frame more than the load is set to take: four for the background case, one for
        // the blocking case.
        for (int i = 0; i <= c.loadFrames; ++i) {
            engine.frame(1.0 / 60);
        }
        ASSERT_FALSE(engine.loadPending());
        // The reloaded scene takes taps again.
        button = engine.scene().find("7")->get<Button>();
        // The old button and counter belonged to the scene that was left, so both are looked up by
        // name in the new one.
        counter = engine.scene().find("target")->get<Counter>();
        engine.scene().find("lock7")->setActive(false);
        EXPECT_EQ(TapRouter::tap(engine.scene(), button->centre()), button);
        EXPECT_EQ(counter->picked, "7");
        // The next case expects an empty string before its own tap.
        counter->picked.clear();
    }
}

TEST_F(TapRouterTest, BindingToAnUnknownHandlerIsRefusedWithALogLine) {
    Button& other = engine.scene().create("x").add<Button>();
    EXPECT_FALSE(other.bind(*counter, "hti"));
    // The name is right this time, but hit takes no parameter, so an argument is refused as well.
    EXPECT_FALSE(other.bind(*counter, "hit", "argument"));
    EXPECT_NE(engine.log().last().find("Counter.hit"), std::string::npos);
    EXPECT_TRUE(other.bind(*counter, "hit"));
    other.click();
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(TapRouterTest, BindingToAMemberFunctionGoesByTheNameItsClassRegisters) {
    Button& typed = engine.scene().create("typed").add<Button>();
    ASSERT_TRUE(typed.bind(*counter, &Counter::hit));
    // The member pointer is turned into its registered name, so the text reads as if bound by
    // string.
    EXPECT_EQ(typed.bindingText(), "Counter.hit");
    typed.click();
    EXPECT_EQ(counter->hits, 1);
    // Binding again replaces the earlier target.
    ASSERT_TRUE(typed.bind(*counter, &Counter::pick, "12"));
    EXPECT_EQ(typed.bindingText(), "Counter.pick(12)");
    typed.click();
    EXPECT_EQ(counter->picked, "12");
    EXPECT_FALSE(typed.bind(*counter, &Counter::notAHandler));
    EXPECT_NE(engine.log().last().find("does not register as a handler"), std::string::npos);
}

TEST_F(TapRouterTest, AHoldOnTheScenesTapsLastsItsRealTimeOnly) {
    lock->setActive(false);
    engine.scene().holdTaps(0.5);
    EXPECT_EQ(TapRouter::tap(engine.scene(), button->centre()), nullptr);
    engine.clock().setTimeScale(0.0f);  // held in real time, not game time
    // Three frames of 0.125 s make 0.375 s, still inside the hold of 0.5 s. The fourth reaches
    // exactly 0.5 s, which already lets taps through. These fractions are exact in binary, so the
    // sum does not drift.
    for (int i = 0; i < 3; ++i) {
        engine.frame(0.125);
    }
    EXPECT_EQ(TapRouter::tap(engine.scene(), button->centre()), nullptr);
    engine.frame(0.125);
    EXPECT_EQ(TapRouter::tap(engine.scene(), button->centre()), button);
    EXPECT_EQ(counter->picked, "7");
}

}  // namespace
}  // namespace ws
