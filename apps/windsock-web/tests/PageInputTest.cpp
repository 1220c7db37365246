// The page's input away from the browser: the pointer queue's frames, the touch controls' fingers
// and the keyboard's codes, each fed what a browser would send.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PageControls.h"
#include "PageKeyNames.h"
#include "PagePointer.h"
#include "TouchControls.h"
#include "engine/core/Engine.h"
#include "engine/input/Keyboard.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/ui/ScrollBar.h"
#include "support/Play.h"

namespace ws::web {
namespace {

const PageKeyNames kNames;

struct PointerFrame {
    bool pressed;
    bool released;
    bool down;
    bool onScreen;
};

struct PointerCase {
    const char* name;
    // Events queued before each frame: 'p' press, 'r' release, 'm' move; 't' makes them touches.
    std::vector<std::string> beforeFrame;
    std::vector<PointerFrame> frames;
};

class PagePointerTest : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PagePointerTest, GivesEachPressAndReleaseAFrame) {
    const PointerCase& c = GetParam();
    PagePointer pointer;
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
        const std::string events = f < c.beforeFrame.size() ? c.beforeFrame[f] : "";
        const bool touch = events.find('t') != std::string::npos;
        float x = 100.0f;
        for (const char e : events) {
            x += 10.0f;
            if (e == 'p') {
                pointer.press({x, 50.0f}, touch);
            } else if (e == 'r') {
                pointer.release({x, 50.0f}, touch);
            } else if (e == 'm') {
                pointer.move({x, 50.0f}, touch);
            }
        }
        const frontend::UiPointer p = pointer.frame();
        const PointerFrame& want = c.frames[f];
        SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(f));
        EXPECT_EQ(p.pressed, want.pressed);
        EXPECT_EQ(p.released, want.released);
        EXPECT_EQ(p.down, want.down);
        EXPECT_EQ(p.position.x > 0.0f, want.onScreen);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Taps, PagePointerTest,
    ::testing::Values(
        // A click quicker than a frame still is one frame down and one up.
        PointerCase{
            "quick click",
            {"pr"},
            {{true, false, true, true}, {false, true, false, true}, {false, false, false, true}}},
        PointerCase{"two quick clicks",
                    {"prpr"},
                    {{true, false, true, true},
                     {false, true, false, true},
                     {true, false, true, true},
                     {false, true, false, true}}},
        // A finger that lifts leaves the screen, so nothing stays lit under it.
        PointerCase{
            "tap",
            {"tpr"},
            {{true, false, true, true}, {false, true, false, true}, {false, false, false, false}}},
        PointerCase{
            "drag",
            {"p", "mm", "r"},
            {{true, false, true, true}, {false, false, true, true}, {false, true, false, true}}},
        // A release without a press (the button went down outside the page) is no click.
        PointerCase{"stray release", {"r"}, {{false, false, false, true}}}),
    [](const auto& param) {
        std::string name = param.param.name;
        for (char& ch : name) {
            ch = ch == ' ' ? '_' : ch;
        }
        return name;
    });

class TouchControlsTest : public ::testing::Test {
  protected:
    void SetUp() override { touch.layout({844.0f, 390.0f}, true); }

    glm::vec2 centre(const char* name) const {
        const TouchControls::Rect r = *touch.rect(name);
        return 0.5f * (r.min + r.max);
    }

    TouchControls touch;
    PageControls controls;
    PagePointer pointer;
};

TEST_F(TouchControlsTest, StickAndLeverWorkAtOnce) {
    const glm::vec2 stick = centre("touch.stick");
    touch.touchStart(1, stick, controls, pointer);
    touch.touchStart(2, {820.0f, 300.0f}, controls, pointer);  // the lever at the right edge
    touch.touchMove(1, stick + glm::vec2(0.0f, 500.0f), controls, pointer);
    touch.touchMove(2, {820.0f, 120.0f}, controls, pointer);
    // Pulled all the way back, clamped to the stick's ring.
    EXPECT_FLOAT_EQ(controls.stick().y, 1.0f);
    EXPECT_FLOAT_EQ(controls.stick().x, 0.0f);
    frontend::UiPointer p = pointer.frame();
    EXPECT_TRUE(p.pressed);
    EXPECT_FLOAT_EQ(p.position.y, 120.0f);
    touch.touchEnd(1, stick, controls, pointer);
    EXPECT_FLOAT_EQ(controls.stick().y, 0.0f);
    // The lever's finger still holds the pointer; a third finger elsewhere is not a second one.
    touch.touchStart(3, {420.0f, 100.0f}, controls, pointer);
    touch.touchEnd(3, {420.0f, 100.0f}, controls, pointer);
    p = pointer.frame();
    EXPECT_TRUE(p.down);
    EXPECT_FALSE(p.released);
    touch.touchEnd(2, {820.0f, 120.0f}, controls, pointer);
    EXPECT_TRUE(pointer.frame().released);
}

TEST_F(TouchControlsTest, YawButtonsHoldAndCancelOut) {
    touch.touchStart(1, centre("touch.yaw.left"), controls, pointer);
    EXPECT_FLOAT_EQ(controls.yaw(), -1.0f);
    touch.touchStart(2, centre("touch.yaw.right"), controls, pointer);
    EXPECT_FLOAT_EQ(controls.yaw(), 0.0f);
    touch.touchEnd(1, centre("touch.yaw.left"), controls, pointer);
    EXPECT_FLOAT_EQ(controls.yaw(), 1.0f);
    touch.touchEnd(2, centre("touch.yaw.right"), controls, pointer);
    EXPECT_FLOAT_EQ(controls.yaw(), 0.0f);
    EXPECT_FALSE(pointer.frame().pressed);  // the controls' fingers never reach the game's UI
}

TEST_F(TouchControlsTest, BrakeHoldsWhileTouchedAndEveryTargetFitsAThumb) {
    // The lever as the page draws it at this size: 38 px wide at the right edge.
    touch.layout({844.0f, 390.0f}, true, TouchControls::Rect{{772.0f, 108.0f}, {810.0f, 313.0f}});
    for (const char* name : {"touch.stick", "touch.yaw.left", "touch.yaw.right", "touch.brake",
                             "touch.pause", "touch.throttle"}) {
        const TouchControls::Rect r = *touch.rect(name);
        EXPECT_GE(r.max.x - r.min.x, TouchControls::kMinTarget) << name;
        EXPECT_GE(r.max.y - r.min.y, TouchControls::kMinTarget) << name;
    }
    touch.touchStart(1, centre("touch.brake"), controls, pointer);
    EXPECT_TRUE(controls.brake());
    EXPECT_FALSE(pointer.frame().pressed);
    touch.touchEnd(1, centre("touch.brake"), controls, pointer);
    EXPECT_FALSE(controls.brake());
    // A thumb landing beside the lever, inside its grip, works the lever on its centre line.
    const TouchControls::Rect grip = *touch.rect("touch.throttle");
    touch.touchStart(2, {grip.min.x + 1.0f, 200.0f}, controls, pointer);
    const frontend::UiPointer p = pointer.frame();
    EXPECT_TRUE(p.pressed);
    EXPECT_FLOAT_EQ(p.position.x, 791.0f);
}

TEST_F(TouchControlsTest, OnFootTheStickWalksAndAButtonJumps) {
    touch.layout({844.0f, 390.0f}, true, std::nullopt, true);
    EXPECT_FALSE(touch.rect("touch.yaw.left").has_value());
    EXPECT_FALSE(touch.rect("touch.brake").has_value());
    const glm::vec2 stick = centre("touch.stick");
    controls.setWalking(true);
    touch.touchStart(1, stick, controls, pointer);
    touch.touchMove(1, stick + glm::vec2(0.0f, -500.0f), controls, pointer);
    touch.touchStart(2, centre("touch.jump"), controls, pointer);
    Keyboard keyboard;
    controls.sample(keyboard);
    keyboard.beginFrame();
    EXPECT_TRUE(keyboard.held("w"));
    EXPECT_FALSE(keyboard.held("s"));
    EXPECT_TRUE(keyboard.held("space"));
    touch.touchEnd(1, stick, controls, pointer);
    touch.touchEnd(2, centre("touch.jump"), controls, pointer);
    controls.sample(keyboard);
    keyboard.beginFrame();
    EXPECT_FALSE(keyboard.held("w"));
    EXPECT_FALSE(keyboard.held("space"));
}

// A new player flies with every assist; one switched off stays off across a restart, and a
// value that reads as no setting leaves the default.
TEST(PageSettingsTest, AssistsStartOnAndKeepWhatThePlayerSwitchedOff) {
    MemoryPreferenceStore store;
    EXPECT_EQ(frontend::PlayerSettings::load(store, kNames).assists, FlightAssists{});
    frontend::PlayerSettings settings;
    settings.assists.levelHold = false;
    settings.save(store, kNames);
    EXPECT_EQ(store.getString("windsock.settings.assist.level"), "off");
    EXPECT_EQ(store.getString("windsock.settings.assist.ramp"), "on");
    FlightAssists expected;
    expected.levelHold = false;
    EXPECT_EQ(frontend::PlayerSettings::load(store, kNames).assists, expected);
    store.setString("windsock.settings.assist.trim", "maybe");
    EXPECT_TRUE(frontend::PlayerSettings::load(store, kNames).assists.speedTrim);
}

TEST_F(TouchControlsTest, OutsideFlightEveryFingerWorksTheUi) {
    touch.layout({844.0f, 390.0f}, false);
    EXPECT_FALSE(touch.rect("touch.stick").has_value());
    touch.touchStart(1, {90.0f, 260.0f}, controls, pointer);  // where the stick would be
    EXPECT_TRUE(pointer.frame().pressed);
    EXPECT_FLOAT_EQ(controls.stick().y, 0.0f);
}

struct KeyCase {
    const char* code;
    const char* engineKey;  // nullptr: not the game's
};

class PageKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PageKeysTest, ReachTheEngineByItsNames) {
    const KeyCase& c = GetParam();
    PageControls controls;
    Keyboard keyboard;
    EXPECT_EQ(controls.key(c.code, true, false), c.engineKey != nullptr);
    controls.sample(keyboard);
    keyboard.beginFrame();
    if (c.engineKey != nullptr) {
        EXPECT_TRUE(keyboard.held(c.engineKey)) << c.code;
        controls.focusLost();  // keys released elsewhere never report back
        controls.sample(keyboard);
        keyboard.beginFrame();
        EXPECT_FALSE(keyboard.held(c.engineKey)) << c.code;
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, PageKeysTest,
                         ::testing::Values(KeyCase{"KeyW", "w"}, KeyCase{"KeyA", "a"},
                                           KeyCase{"Digit7", "7"}, KeyCase{"ArrowDown", "down"},
                                           KeyCase{"ShiftLeft", "left shift"},
                                           KeyCase{"ControlRight", "right ctrl"},
                                           KeyCase{"Space", "space"}, KeyCase{"Escape", "escape"},
                                           KeyCase{"NumpadAdd", "+"}, KeyCase{"Equal", "equals"},
                                           KeyCase{"F2", "f2"}, KeyCase{"MetaLeft", nullptr},
                                           KeyCase{"Key", nullptr}, KeyCase{"KeyWW", nullptr}));

// A key bound on the page is stored under the name the desktop gives it, so a binding made on
// either reads back on the other; keys the page cannot name are refused, never stored blank.
struct BindingCase {
    const char* code;
    frontend::KeyCode key;
    const char* stored;  // "" for none
};

class PageBindingTest : public ::testing::TestWithParam<BindingCase> {};

TEST_P(PageBindingTest, StoresTheDesktopsNameAndReadsItBack) {
    const BindingCase& c = GetParam();
    const frontend::KeyCode key = PageControls::keyCode(c.code);
    EXPECT_EQ(key, c.key) << c.code;
    EXPECT_EQ(kNames.key(key), c.stored) << c.code;
    if (key == frontend::KeyCode::Unknown) {
        return;
    }
    frontend::PlayerSettings settings;
    settings.keys[static_cast<std::size_t>(frontend::PlayerSettings::Action::YawLeft)] = key;
    MemoryPreferenceStore store;
    settings.save(store, kNames);
    EXPECT_EQ(store.getString("windsock.settings.key.yawleft"), c.stored);
    EXPECT_EQ(frontend::PlayerSettings::load(store, kNames)
                  .key(frontend::PlayerSettings::Action::YawLeft),
              key)
        << c.code;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, PageBindingTest,
    ::testing::Values(BindingCase{"KeyW", frontend::KeyCode::W, "W"},
                      BindingCase{"KeyZ", frontend::KeyCode::Z, "Z"},
                      BindingCase{"Digit0", frontend::KeyCode::Digit0, "0"},
                      BindingCase{"Digit1", frontend::KeyCode::Digit1, "1"},
                      BindingCase{"ShiftLeft", frontend::KeyCode::LeftShift, "Left Shift"},
                      BindingCase{"ControlRight", frontend::KeyCode::RightCtrl, "Right Ctrl"},
                      BindingCase{"Space", frontend::KeyCode::Space, "Space"},
                      BindingCase{"ArrowUp", frontend::KeyCode::Up, "Up"},
                      BindingCase{"F2", frontend::KeyCode::F2, "F2"},
                      BindingCase{"MetaLeft", frontend::KeyCode::Unknown, ""}));

// What the desktop stored reads back on the page, names in any case; what no key is called
// leaves the default binding in place.
TEST(PageSettingsTest, ReadsTheDesktopsStoredNames) {
    MemoryPreferenceStore store;
    store.setString("windsock.settings.key.brake", "left ctrl");
    store.setString("windsock.settings.key.map", "Tab");
    store.setString("windsock.settings.key.pause", "No Such Key");
    store.setString("windsock.settings.button.pause", "back");
    const frontend::PlayerSettings s = frontend::PlayerSettings::load(store, kNames);
    using Action = frontend::PlayerSettings::Action;
    EXPECT_EQ(s.key(Action::Brake), frontend::KeyCode::LeftCtrl);
    EXPECT_EQ(s.key(Action::Map), frontend::KeyCode::Tab);
    EXPECT_EQ(s.key(Action::Pause), frontend::KeyCode::P);
    EXPECT_EQ(s.button(Action::Pause), frontend::PadButton::Back);
}

// Two copies of the game with their settings pages open on one store: each saves what its player
// changed, and neither writes back the other's older values.
TEST(PageSettingsTest, TwoCopiesKeepEachOthersChanges) {
    using Action = frontend::PlayerSettings::Action;
    std::string folder = (std::filesystem::temp_directory_path() / "windsock-settings-XXXXXX");
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/prefs.db";
    DeviceLog log;
    log.setEcho(false);
    {
        SqlitePreferenceStore a(path, log);
        SqlitePreferenceStore b(path, log);
        const frontend::PlayerSettings aLoaded = frontend::PlayerSettings::load(a, kNames);
        frontend::PlayerSettings bSettings = frontend::PlayerSettings::load(b, kNames);
        const frontend::PlayerSettings bLoaded = bSettings;
        bSettings.keys[static_cast<std::size_t>(Action::Brake)] = frontend::KeyCode::Z;
        bSettings.cockpit = true;
        bSettings.save(b, kNames, bLoaded);
        frontend::PlayerSettings aSettings = aLoaded;
        aSettings.volume = 0.4f;
        aSettings.save(a, kNames, aLoaded);
        // A's next change comes after it saved once.
        const frontend::PlayerSettings aSaved = aSettings;
        aSettings.invertPitch = true;
        aSettings.save(a, kNames, aSaved);
    }
    SqlitePreferenceStore file(path, log);
    const frontend::PlayerSettings s = frontend::PlayerSettings::load(file, kNames);
    EXPECT_EQ(s.key(Action::Brake), frontend::KeyCode::Z);
    EXPECT_TRUE(s.cockpit);
    EXPECT_EQ(file.getInt("windsock.settings.volume", 0), 40);
    EXPECT_TRUE(s.invertPitch);
    std::filesystem::remove_all(folder);
}

// A rebound key flies on the page, and the default it replaced no longer does.
TEST(PageSettingsTest, ReboundKeyReachesTheActions) {
    frontend::PlayerSettings settings;
    settings.keys[static_cast<std::size_t>(frontend::PlayerSettings::Action::Camera)] =
        frontend::KeyCode::Z;
    PageControls controls;
    controls.useSettings(settings);
    ASSERT_EQ(controls.view(), frontend::ViewMode::SceneCamera);
    controls.key("KeyC", true, false);
    EXPECT_EQ(controls.view(), frontend::ViewMode::SceneCamera);
    controls.key("KeyZ", true, false);
    EXPECT_EQ(controls.view(), frontend::ViewMode::Cockpit);
}

// Every lever of the scene, added up: what the throttle keys would move.
float levers(GameSession& s) {
    float sum = 0.0f;
    s.engine().scene().forEach([&](const SceneObject& o) {
        if (const ScrollBar* bar = o.get<ScrollBar>()) {
            sum += bar->value();
        }
    });
    return sum;
}

struct CoveredCase {
    const char* name;
    bool paused;  // the level is paused when the ad comes up
};

class CoveredKeysTest : public ::testing::TestWithParam<CoveredCase> {};

// While an ad covers the screen the game's keys do nothing to the level behind it: pause and
// resume, camera, map, autopilot and throttle alike. Uncovered, the same keys act.
TEST_P(CoveredKeysTest, DoNothingBehindAnAd) {
    for (const bool covered : {true, false}) {
        SCOPED_TRACE(std::string(GetParam().name) + (covered ? ", covered" : ", uncovered"));
        Levelsslection::LevelSelected = 0;
        GameSession s(play::quiet());
        Gamemanagermain& gm = play::openLevel(s, 1);
        gm.playbtninstrct();
        play::run(s, 1.0);
        if (GetParam().paused) {
            gm.onpause();
        }
        PageControls controls;
        controls.setCovered(covered);
        const frontend::ViewMode view = controls.view();
        const float lever = levers(s);
        for (const char* code : {"KeyP", "KeyC", "KeyM", "ShiftLeft"}) {
            controls.key(code, true, false);
        }
        for (int f = 0; f < 30; ++f) {
            controls.apply(s.engine(), 1.0 / 60.0);
            s.engine().frame(1.0 / 60.0);
        }
        EXPECT_EQ(gm.pausepanel->activeSelf() == GetParam().paused, covered);
        EXPECT_EQ(controls.view() == view, covered);
        EXPECT_EQ(controls.mapShown(), !covered);
        if (!GetParam().paused && covered) {
            EXPECT_EQ(levers(s), lever);
        }
    }
    Levelsslection::LevelSelected = 0;
}

INSTANTIATE_TEST_SUITE_P(Levels, CoveredKeysTest,
                         ::testing::Values(CoveredCase{"Flying", false},
                                           CoveredCase{"Paused", true}),
                         [](const ::testing::TestParamInfo<CoveredCase>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
}  // namespace ws::web
