// The frame both front ends run, on the game session's silent audio and in-memory store, with
// no renderer: what it puts in the draw and UI lists, what it tells the front end, and where the
// UI's taps go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/UiElement.h"
#include "frontend/host/HostFrame.h"
#include "frontend/ui/SettingsPage.h"
#include "shared/SceneNames.h"
#include "support/Play.h"
#include "support/TableKeyNames.h"

namespace ws {
namespace {

using frontend::HostFrame;
using frontend::SettingsPage;
using frontend::UiInput;
using frontend::UiItem;

constexpr double kFrame = 1.0 / 60.0;

struct RecordingHost final : HostFrame::Host {
    std::vector<bool> awake;
    std::vector<float> volumes;
    std::vector<float> textScales;
    int built = 0;
    void keepScreenAwake(bool on) override { awake.push_back(on); }
    void setPlayerVolume(float volume) override { volumes.push_back(volume); }
    void setTextScale(float scale) override { textScales.push_back(scale); }
    void uiBuilt() override { ++built; }
};

// Presses nothing; counts what the frame asks of it.
struct IdleControls final : frontend::PilotInput {
    int applied = 0;
    // Counted apart from the frames, so a test can see settings handed over on a change and not
    // again on the next frame.
    int settingsTaken = 0;
    frontend::PlayerSettings settings;
    void sample(Keyboard&) override {}
    void setCovered(bool) override {}
    void apply(Engine&, double) override { ++applied; }
    void useSettings(const frontend::PlayerSettings& s) override {
        settings = s;
        ++settingsTaken;
    }
    frontend::ViewMode view() const override { return frontend::ViewMode::SceneCamera; }
    bool mapShown() const override { return false; }
};

class HostFrameTest : public play::Fresh {
  protected:
    GameSession session{play::quiet()};
    IdleControls controls;
    test::TableKeyNames names;
    RecordingHost host;
    // Declared last: it is built from the members above, and being destroyed first it never
    // outlives them.
    HostFrame frame{session.engine(),     session.adHost(), controls, names, host,
                    SettingsPage::Parts{}};

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame.advance(kFrame);
        }
    }
    // Null when the current UI list has no such item. The pointer leads into that list, so use it
    // before running more frames.
    const UiItem* item(int id) const {
        for (const UiItem& i : frame.ui().items) {
            if (i.id == id) {
                return &i;
            }
        }
        return nullptr;
    }
    // A tap where the scene's object `name` sits, as the canvas reports one off its own buttons.
    void tapObject(const std::string& name) {
        const auto* element = play::object(session, name).get<UiElement>();
        ASSERT_NE(element, nullptr);
        UiInput input;
        input.clicks.push_back({.point = element->centre()});
        frame.route(input);
    }
    void click(int id) {
        UiInput input;
        // Both ids name the button and the point is the same for every id, so the ids alone tell
        // the frame which button was meant.
        input.clicks.push_back({.point = {0.0f, 0.0f}, .buttonId = id, .pressedId = id});
        frame.route(input);
    }
};

TEST_F(HostFrameTest, PutsTheSettingsButtonWhereTheSceneHasRoomForIt) {
    struct Case {
        const char* scene;
        bool paused;
        bool shown;
        glm::vec2 corner;
    };
    const Case cases[] = {{"Mainmenu", false, true, {1090.0f, 630.0f}},
                          {"level1", true, true, {778.0f, 152.0f}},
                          {"level1", false, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.paused ? ", paused" : ""));
        if (std::string(c.scene) == "level1") {
            // Both level cases take the same steps and differ only in onpause, so the button's
            // presence comes down to the pause. The cases share one session, so the third opens
            // the level again after the second left it paused.
            Gamemanagermain& gm = play::openLevel(session, 1);
            play::waitForCover(session);
            gm.playbtninstrct();
            if (c.paused) {
                gm.onpause();
            }
        } else {
            ASSERT_TRUE(session.start(c.scene));
        }
        frames(3);
        const UiItem* button = item(SettingsPage::kOpen);
        ASSERT_EQ(button != nullptr, c.shown);
        if (button != nullptr) {
            EXPECT_EQ(button->position, c.corner);
        }
        // Both counters run on from case to case, so this compares the totals over all frames so
        // far: one uiBuilt for each apply.
        EXPECT_EQ(host.built, controls.applied);
    }
}

TEST_F(HostFrameTest, AppliesAndSavesAChangedSettingAtOnce) {
    // Sets a baseline before any click: the default volume of 1.0 reaches the host and the
    // controls take settings once, so the count of 2 further down comes from the click on the
    // volume row.
    frame.applySettings(false);
    ASSERT_EQ(host.volumes, std::vector<float>{1.0f});
    ASSERT_EQ(controls.settingsTaken, 1);
    ASSERT_TRUE(session.start(scenes::kMainmenu));
    frames(3);
    click(SettingsPage::kOpen);
    frames(1);
    ASSERT_TRUE(frame.settingsPage().isOpen());
    // The volume row's first button steps it down.
    int down = -1;
    // Stays true from the label on, so the first button listed after it is taken. Without the
    // label or a button, down keeps -1 and the assertion stops the test.
    bool afterLabel = false;
    for (const UiItem& i : frame.ui().items) {
        afterLabel = afterLabel || i.text == "Master volume";
        if (afterLabel && i.kind == frontend::UiKind::Button) {
            down = i.id;
            break;
        }
    }
    ASSERT_GE(down, 0);
    click(down);
    // No frame runs between the click and these checks, so route itself must have passed on 1.0
    // less one step of 0.1, and stored it.
    EXPECT_EQ(host.volumes.back(), 0.9f);
    EXPECT_EQ(controls.settingsTaken, 2);
    EXPECT_EQ(controls.settings.volume, 0.9f);
    EXPECT_EQ(frontend::PlayerSettings::load(session.engine().prefs(), names).volume, 0.9f);
    // The next frame changes nothing more.
    frames(1);
    EXPECT_EQ(controls.settingsTaken, 2);
}

TEST_F(HostFrameTest, AnOpenSettingsPageKeepsTheSceneFromTaps) {
    ASSERT_TRUE(session.start(scenes::kMainmenu));
    frames(150);  // past the menu's loading cover
    click(SettingsPage::kOpen);
    frames(1);
    tapObject("OnPlay");
    EXPECT_FALSE(session.engine().loadPending());
    click(SettingsPage::itemId("settings.back"));
    frames(1);
    ASSERT_FALSE(frame.settingsPage().isOpen());
    // The same tap as before, now with the page closed, does start a load. This shows that the
    // open page held back the first tap, and that it had not simply missed the button.
    tapObject("OnPlay");
    EXPECT_TRUE(session.engine().loadPending());
}

TEST_F(HostFrameTest, TellsTheHostEachFrameWhetherTheScreenStaysAwake) {
    ASSERT_TRUE(session.start(scenes::kSplash));
    frames(2);
    // One call for each of the two frames, though the value does not change between them.
    EXPECT_EQ(host.awake, std::vector<bool>({true, true}));
}

}  // namespace
}  // namespace ws
