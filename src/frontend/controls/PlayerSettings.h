#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/flight/FlightAssists.h"
#include "frontend/controls/KeyCode.h"
#include "frontend/controls/PadButton.h"
#include "platform/PreferenceStore.h"

namespace ws::frontend {

class KeyNames;

/// The player's own settings of the desktop game: key and controller bindings, stick feel,
/// volume, camera, text size, render scale and anti-aliasing. Kept in the game's preference store
/// under keys that start with kPrefix, so they never meet the game's own keys; a stored value that
/// does not read as a setting is left alone and the default used.
struct PlayerSettings {
    static constexpr std::string_view kPrefix = "windsock.settings.";

    enum class Action {
        PitchUp,
        PitchDown,
        RollLeft,
        RollRight,
        YawLeft,
        YawRight,
        ThrottleUp,
        ThrottleDown,
        Brake,
        Pause,
        Camera,
        Map,
        Autopilot,
    };
    static constexpr int kActions = 13;
    /// The actions a controller button can be bound to.
    static constexpr std::array<Action, 4> kButtonActions{Action::Brake, Action::Pause,
                                                          Action::Camera, Action::Map};

    /// The render scales the player can pick, in the order the settings page steps through them.
    static constexpr std::array<int, 4> kRenderScales{0, 100, 75, 50};
    /// How the store keeps a render scale: "auto", "100", "75", "50".
    static std::string_view renderScaleWord(int choice);

    static std::string_view actionName(Action action);
    /// Short word used in the store's key for the action.
    static std::string_view actionKey(Action action);
    static KeyCode defaultKey(Action action);
    static PadButton defaultButton(Action action);

    float volume = 1.0f;       // 0..1, over the game's own master volume
    bool invertPitch = false;  // pushing forward raises the nose
    float sensitivity = 1.0f;  // 0.5..2, scales stick and keys
    float deadZone = 0.18f;    // 0..0.5 of the controller's stick travel ignored
    bool cockpit = false;      // start in the cockpit rather than behind the aircraft
    float uiScale = 1.0f;      // 0.8..1.5, text size
    /// The pilot's assists, each on unless switched off (keys "assist.ramp", "assist.level",
    /// "assist.trim").
    FlightAssists assists;
    /// Percent of the screen's resolution the 3D scene is drawn at: 100, 75 or 50, or
    /// RenderScale::kAuto (0) for the renderer to choose.
    int renderScale = 0;
    /// Empty: the window decides (off on a software renderer, 4x otherwise).
    std::optional<bool> antialiasing;
    std::array<KeyCode, kActions> keys{};
    std::array<PadButton, kButtonActions.size()> buttons{};

    PlayerSettings();

    KeyCode key(Action action) const { return keys[static_cast<std::size_t>(action)]; }
    /// The controller button bound to `action`, or PadButton::Invalid.
    PadButton button(Action action) const;

    static PlayerSettings load(PreferenceStore& store, const KeyNames& names);
    void save(PreferenceStore& store, const KeyNames& names) const;
    /// Saves only the settings that differ from `before` (what was loaded or saved last), so a
    /// second copy of the game changing the others meanwhile keeps its changes.
    void save(PreferenceStore& store, const KeyNames& names, const PlayerSettings& before) const;

  private:
    /// Every stored setting as a key and its stored value, always in the same order.
    std::vector<std::pair<std::string, PreferenceValue>> stored(const KeyNames& names) const;
};

}  // namespace ws::frontend
