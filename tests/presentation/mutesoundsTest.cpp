#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "presentation/mutesounds.h"
#include "shared/PrefKeys.h"
#include "support/Stage.h"

namespace ws {
namespace {

// The switch's two state objects both start shown, so the test sees which ones start-up touches.
struct Switch {
    explicit Switch(std::optional<std::string> stored) {
        if (stored) {
            s.engine().prefs().setString(prefkeys::kSound, *stored);
        }
        s.engine().setMasterVolume(0.5f);
        s.engine().catalogue().add("again", [this](Scene& scene) { build(scene); });
        stage::open(s, [this](Scene& scene) { build(scene); });
        s.runFrames(1);
    }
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
    sw.s.engine().setMasterVolume(1.0f);  // as the level's resume does
    sw.s.engine().loadScene("again", LoadMode::Blocking);
    sw.s.runFrames(2);
    sw.expect({true, 0.0f, true, false, "muted"});
}

}  // namespace
}  // namespace ws
