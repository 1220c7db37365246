/*
 * Checks that the sound switch, the master volume, the two state objects and the stored preference
 * stay in step. The first tests use a small stage with one switch and a button bound to it, and
 * compare the whole state after start-up, after taps and after a scene change. One test records
 * the volume at the moment the objects switch, which pins the order of the steps inside the
 * switch. The last one plays the real game through failing, pausing and leaving a level, and
 * expects the switch on screen to match what is heard.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "presentation/mutesounds.h"
#include "shared/PrefKeys.h"
#include "shared/SceneNames.h"
#include "support/Play.h"
#include "support/Stage.h"

namespace ws {
namespace {

// The switch's two state objects both start shown, so the test sees which ones start-up touches.
struct Switch {
    // The order matters: the preference has to be stored before the stage opens, because start-up
    // reads it, and the single frame at the end lets start-up run before a test looks.
    explicit Switch(std::optional<std::string> stored) {
        if (stored) {
            s.engine().prefs().setString(prefkeys::kSound, *stored);
        }
        // Half volume is neither of the switch's own values, 0 and 1, so a start-up that leaves
        // the volume alone can be told from one that sets it.
        s.engine().setMasterVolume(0.5f);
        // Both lambdas keep the address of this Switch, so it must not be moved or copied while
        // its session can still load a scene.
        s.engine().catalogue().add("again", [this](Scene& scene) { build(scene); });
        stage::open(s, [this](Scene& scene) { build(scene); });
        s.runFrames(1);
    }
    // Runs again when the scene "again" loads and overwrites the pointers, so expect() then looks
    // at the objects of the new scene and not at those of the old one.
    void build(Scene& scene) {
        muteButton = &scene.create("muteButton");
        enableButton = &scene.create("enableButton");
        sw = &scene.create("sound").add<mutesounds>();
        sw->muteButton = muteButton;
        sw->enableButton = enableButton;
        tapper = &scene.create("onClick").add<Button>();
        tapper->bind(*sw, "onClick");
    }

    struct State {
        bool muted;
        float volume;
        bool muteShown, enableShown;
        std::string stored;
    };
    void expect(const State& want) {
        EXPECT_EQ(sw->muted, want.muted);
        EXPECT_FLOAT_EQ(s.engine().masterVolume(), want.volume);
        EXPECT_EQ(muteButton->activeSelf(), want.muteShown);
        EXPECT_EQ(enableButton->activeSelf(), want.enableShown);
        // An unset preference and a stored empty string both read as "" here, so the cases "never
        // set" and "empty" expect the same text.
        EXPECT_EQ(s.engine().prefs().getString(prefkeys::kSound), want.stored);
    }

    GameSession s{stage::options()};
    SceneObject* muteButton = nullptr;
    SceneObject* enableButton = nullptr;
    mutesounds* sw = nullptr;
    Button* tapper = nullptr;
};

TEST(mutesounds, StartsFromTheStoredChoiceAndEachTapFlipsAndStoresIt) {
    using State = Switch::State;
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        State atStart, afterOneTap, afterTwoTaps;
    };
    const State muted{true, 0.0f, true, false, "muted"};
    const State enabled{false, 1.0f, false, true, "enabled"};
    // Only the exact words "muted" and "enabled" count at start-up. With anything else the volume
    // stays 0.5, both objects stay shown and the stored text is untouched; the first tap then
    // mutes, because the switch begins as not muted.
    const Case cases[] = {
        {"stored muted", "muted", muted, enabled, muted},
        {"stored enabled", "enabled", enabled, muted, enabled},
        {"never set", std::nullopt, {false, 0.5f, true, true, ""}, muted, enabled},
        {"empty", "", {false, 0.5f, true, true, ""}, muted, enabled},
        {"other letter case", "Muted", {false, 0.5f, true, true, "Muted"}, muted, enabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Switch sw(c.stored);
        sw.expect(c.atStart);
        sw.tapper->click();
        sw.expect(c.afterOneTap);
        sw.tapper->click();
        sw.expect(c.afterTwoTaps);
    }
}

// Notes the master volume at the moment its object shows or hides.
class VolumeAtSwitch : public Behaviour<VolumeAtSwitch> {
  public:
    static constexpr std::string_view kClassName = "VolumeAtSwitch";
    // Showing or hiding the object calls these hooks at once, so the value noted is the volume in
    // the middle of the switch's work.
    void onEnable() override { seen.push_back(engine().masterVolume()); }
    void onDisable() override { seen.push_back(engine().masterVolume()); }
    std::vector<float> seen;
};

TEST(mutesounds, StartUpSetsTheVolumeFirstAndATapSwitchesTheObjectsFirst) {
    GameSession s{stage::options()};
    s.engine().prefs().setString(prefkeys::kSound, "muted");
    VolumeAtSwitch* onMute = nullptr;
    VolumeAtSwitch* onEnable = nullptr;
    mutesounds* sw = nullptr;
    stage::open(s, [&](Scene& scene) {
        SceneObject& muteButton = scene.create("muteButton");
        SceneObject& enableButton = scene.create("enableButton");
        onMute = &muteButton.add<VolumeAtSwitch>();
        onEnable = &enableButton.add<VolumeAtSwitch>();
        muteButton.setActive(false);
        sw = &scene.create("sound").add<mutesounds>();
        sw->muteButton = &muteButton;
        sw->enableButton = &enableButton;
    });
    s.runFrames(1);
    // Start-up has already switched objects, so its entries are dropped and the lists below hold
    // one entry per tap.
    onMute->seen.clear();
    onEnable->seen.clear();
    // At start-up "muted" lowered the volume before the objects switched.
    ASSERT_FLOAT_EQ(s.engine().masterVolume(), 0.0f);

    sw->onClick();  // to sound on: the objects switch while the volume is still 0
    EXPECT_EQ(onMute->seen, std::vector<float>{0.0f});
    EXPECT_EQ(onEnable->seen, std::vector<float>{0.0f});
    EXPECT_FLOAT_EQ(s.engine().masterVolume(), 1.0f);

    sw->onClick();  // to muted: the objects switch while the volume is still 1
    EXPECT_EQ(onMute->seen, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_EQ(onEnable->seen, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(s.engine().masterVolume(), 0.0f);
}

TEST(mutesounds, TheChoiceHoldsInTheNextScene) {
    Switch sw(std::nullopt);
    sw.tapper->click();
    // The volume is raised behind the switch's back, so the 0 expected after the load can come
    // only from the new scene applying the stored "muted".
    sw.s.engine().setMasterVolume(1.0f);  // as the level's resume does
    sw.s.engine().loadScene("again", LoadMode::Blocking);
    sw.s.runFrames(2);
    sw.expect({true, 0.0f, true, false, "muted"});
}

class SoundAcrossTheGame : public play::Fresh {};

TEST_F(SoundAcrossTheGame, WhereTheSwitchShowsOnTheGameIsHeardAndAMutedGameStaysMuted) {
    enum class Way { MainMenu, LevelsThenLevel, VideoRestart, PlainRestart, PauseResume };
    struct Case {
        const char* name;
        const char* stored;  // "" for a fresh install
        bool failFirst;
        Way way;
        float volume;
    };
    // Failing a level silences the game without storing anything. A fresh install must therefore
    // be audible again after each way out, while a stored "muted" must survive a restart or a
    // resume.
    const Case cases[] = {
        {"fresh install, failed, main menu", "", true, Way::MainMenu, 1.0f},
        {"fresh install, failed, levels, next level", "", true, Way::LevelsThenLevel, 1.0f},
        {"fresh install, failed, restart by video", "", true, Way::VideoRestart, 1.0f},
        {"muted, failed, plain restart", "muted", true, Way::PlainRestart, 0.0f},
        {"muted, pause and resume", "muted", false, Way::PauseResume, 0.0f},
        {"enabled, pause and resume", "enabled", false, Way::PauseResume, 1.0f},
        {"fresh install, pause and resume", "", false, Way::PauseResume, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession s(play::quiet(0));
        // Tests the first character, so "" skips the write and leaves the preference unset, as on
        // a fresh install.
        if (*c.stored) {
            s.engine().prefs().setString(prefkeys::kSound, c.stored);
        }
        Gamemanagermain* gm = &play::openLevel(s, 1);
        gm->playbtninstrct();
        play::run(s, 1.0);
        if (c.failFirst) {
            gm->onlevelfail();
            // Guards the cases that follow: if failing did not silence the game, a volume of 1 at
            // the end would prove nothing.
            ASSERT_EQ(s.engine().masterVolume(), 0.0f);
        }
        switch (c.way) {
            case Way::MainMenu:
                gm->onmainmenu();
                break;
            case Way::LevelsThenLevel:
                // This way crosses two scene loads, so gm is not used again after the first of
                // them; the level is picked through the level-select instance instead.
                gm->onbackbtninxtrct();
                play::run(s, 3.0);
                ASSERT_EQ(s.engine().sceneName(), scenes::kLevelsMenu);
                Levelsslection::Instance()->ButtonClick("1");
                break;
            case Way::VideoRestart:
                gm->onrestartlvlfail();
                break;
            case Way::PlainRestart:
                gm->onRestart();
                break;
            case Way::PauseResume:
                // Pause and resume follow each other with no frame between, so the volume must
                // come out right from the two calls alone.
                gm->onpause();
                gm->onresume();
                break;
        }
        play::run(s, 1.0);
        EXPECT_EQ(s.engine().masterVolume(), c.volume);
        // The switch of the scene now showing agrees with what is heard.
        EXPECT_EQ(play::object(s, "enableButton").activeSelf(), c.volume == 1.0f);
        // With volumes of exactly 0 or 1, these two checks together demand that one of the objects
        // shows and the other does not.
        EXPECT_EQ(play::object(s, "muteButton").activeSelf(), c.volume == 0.0f);
        // Nothing is written for the player.
        EXPECT_EQ(s.engine().prefs().getString(prefkeys::kSound), c.stored);
    }
}

}  // namespace
}  // namespace ws
