/*
 * Each frame runs in two halves: advance() steps the game and fills the draw and UI lists, and
 * route() later takes the taps and drags made on that UI. A changed setting found in route() goes
 * through applySettings(), so the next advance() already runs with it. saved_ is the baseline a
 * save is compared with, and forcedScale_, once set, wins over the player's render scale.
 */
#include "frontend/host/HostFrame.h"

#include "engine/core/Engine.h"
#include "frontend/sound/SoundBank.h"
#include "frontend/ui/UiListWriter.h"
#include "shared/SceneNames.h"

namespace ws::frontend {
namespace {

// Where the Settings button sits (reference space): the main menu's corner, and on the pause
// panel beside its buttons, anchored to the panel's centre.
constexpr glm::vec2 kMenuSettingsCorner{1090.0f, 606.0f};
constexpr glm::vec2 kPauseSettingsCorner{710.0f, 490.0f};
constexpr glm::vec2 kPausePanelCentre{640.0f, 360.0f};

}  // namespace

// Only loads the settings; the controls, the host and the render scale get them when
// applySettings() is called. saved_ copies from settingsPage_, which must stay declared before it
// in the class so that it is built first.
HostFrame::HostFrame(Engine& engine, SimulatedAdHost& adHost, PilotInput& controls,
                     const KeyNames& names, Host& host, SettingsPage::Parts parts)
    : engine_(engine),
      controls_(controls),
      names_(names),
      host_(host),
      settingsPage_(PlayerSettings::load(engine.prefs(), names), names, parts),
      saved_(settingsPage_.settings()),
      sceneUi_(adHost) {
    // The flight sound's clips, made before the first scene opens.
    SoundBank::registerAll(engine.audioLibrary());
    gameInput_.clicks.reserve(8);
    gameInput_.drags.reserve(8);
}

void HostFrame::advance(double seconds) {
    // Asked before the engine moves on, so the controls are covered according to the state the
    // last frame left.
    controls_.setCovered(sceneUi_.adModal(engine_));
    controls_.apply(engine_, seconds);
    engine_.frame(seconds);
    host_.keepScreenAwake(engine_.device().screenAwake());
    drawing_.translate(engine_.scene(), controls_.view(), draw_);
    sceneUi_.setMapShown(controls_.mapShown());
    if (host_.controlDevice() != hintDevice_) {
        // A controller plugged in or pulled out: the prompts name what is in the hands now.
        hintDevice_ = host_.controlDevice();
        sceneUi_.setHints(settingsPage_.settings(), names_, hintDevice_);
    }
    sceneUi_.build(engine_, ui_);
    sound_.update(sceneUi_.hud(), engine_);
    UiListWriter out(ui_, ui_.items.size());
    settingsPage_.showScaleInUse(renderScale_.percent());
    // At most one branch runs: the open page replaces its own button, and the main menu is tested
    // before the pause panel.
    if (settingsPage_.isOpen()) {
        settingsPage_.add(out);
    } else if (engine_.hasScene() && engine_.sceneName() == scenes::kMainmenu) {
        settingsPage_.addOpenButton(kMenuSettingsCorner, out);
    } else if (sceneUi_.pausePanelShown()) {
        settingsPage_.addOpenButton(kPauseSettingsCorner, out, kPausePanelCentre);
    }
    if (!engine_.prefs().keepsChanges()) {
        // Centred on x = 640, since 340 + 600 / 2 = 640.
        UiItem& notice = out.add(UiKind::Label, -1, {340.0f, 690.0f}, {600.0f, 26.0f}, 18.0f);
        notice.align = UiAlign::Centre;
        notice.text = kNoStoreNotice;
    }
    out.finish();
    host_.uiBuilt();
}

void HostFrame::route(const UiInput& input) {
    settingsPage_.route(input, gameInput_);
    // The scene is handed gameInput_ rather than the raw input, so the settings page has to run
    // first.
    sceneUi_.apply(engine_, gameInput_);
    if (settingsPage_.takeChange()) {
        applySettings(true);
    }
}

void HostFrame::applySettings(bool save) {
    const PlayerSettings& settings = settingsPage_.settings();
    controls_.useSettings(settings);
    hintDevice_ = host_.controlDevice();
    sceneUi_.setHints(settings, names_, hintDevice_);
    host_.setTextScale(settings.uiScale);
    host_.setPlayerVolume(settings.volume);
    // Presence decides, not the value: a forced 0 (automatic) still beats a player's 75. The
    // player's own choice stays untouched in the settings and is what gets saved.
    renderScale_.choose(forcedScale_.value_or(settings.renderScale));
    if (save) {
        // Has to run before saved_ is overwritten below; the other way round nothing would differ
        // and nothing would be written.
        settings.save(engine_.prefs(), names_, saved_);
    }
    saved_ = settings;
}

// Nothing in this class clears the forced value, so it holds for the life of the frame object.
void HostFrame::forceRenderScale(int percent) {
    forcedScale_ = percent;
    renderScale_.choose(percent);
}

}  // namespace ws::frontend
