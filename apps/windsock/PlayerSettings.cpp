/*
 * Holds the player's choices and moves them to and from a PreferenceStore under prefixed keys. A
 * settings object starts out with defaults, `load` replaces those for which the store has a usable
 * value, and `save` writes them back in the same form. One table indexed by action supplies
 * labels, storage names and default keys to both directions, so bindings survive only while those
 * names stay the same. Bad stored values are passed over one by one rather than failing the load.
 */
#include "PlayerSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/PreferenceStore.h"

namespace ws::desktop {
namespace {

using Action = PlayerSettings::Action;

struct ActionInfo {
    std::string_view name;
    std::string_view key;
    SDL_Scancode defaultKey;
};

// Rows must follow the order of the Action enum, since lookups index by its value. The second
// column becomes part of the stored preference key, so renaming an entry orphans bindings already
// saved. Too few rows would still compile and leave empty names and no default key at the end.
constexpr std::array<ActionInfo, PlayerSettings::kActions> kActionInfo{{
    {"Pitch up (pull)", "pitchup", SDL_SCANCODE_S},
    {"Pitch down (push)", "pitchdown", SDL_SCANCODE_W},
    {"Roll left", "rollleft", SDL_SCANCODE_A},
    {"Roll right", "rollright", SDL_SCANCODE_D},
    {"Yaw left", "yawleft", SDL_SCANCODE_Q},
    {"Yaw right", "yawright", SDL_SCANCODE_E},
    {"Throttle up", "throttleup", SDL_SCANCODE_LSHIFT},
    {"Throttle down", "throttledown", SDL_SCANCODE_LCTRL},
    {"Brake", "brake", SDL_SCANCODE_SPACE},
    {"Pause", "pause", SDL_SCANCODE_P},
    {"Camera", "camera", SDL_SCANCODE_C},
    {"Map", "map", SDL_SCANCODE_M},
    {"Autopilot", "autopilot", SDL_SCANCODE_F2},
}};

std::string prefKey(std::string_view what) {
    return std::string(PlayerSettings::kPrefix) + std::string(what);
}

// Numbers are stored as whole hundredths, so the store's int keys hold them exactly.
std::optional<float> hundredths(PreferenceStore& store, std::string_view what, float lo, float hi) {
    const auto value = store.find(prefKey(what));
    if (!value) {
        return std::nullopt;
    }
    // A value stored under this key with another type counts as absent.
    const int* stored = std::get_if<int>(&*value);
    if (stored == nullptr) {
        return std::nullopt;
    }
    // A stored 85 becomes 0.85. Values outside the range are refused, not clamped: a volume of 150
    // gives 1.5, which yields nothing, and the caller keeps its default.
    const float f = static_cast<float>(*stored) / 100.0f;
    return f >= lo && f <= hi ? std::optional<float>(f) : std::nullopt;
}

// Three outcomes: on, off, or no value for any other text, so the caller can tell an explicit
// "off" from a choice that was not stored.
std::optional<bool> flag(PreferenceStore& store, std::string_view what) {
    const std::string text = store.getString(prefKey(what));
    if (text == "on") {
        return true;
    }
    if (text == "off") {
        return false;
    }
    return std::nullopt;
}

}  // namespace

std::string_view PlayerSettings::actionName(Action action) {
    return kActionInfo[static_cast<std::size_t>(action)].name;
}

std::string_view PlayerSettings::actionKey(Action action) {
    return kActionInfo[static_cast<std::size_t>(action)].key;
}

SDL_Scancode PlayerSettings::defaultKey(Action action) {
    return kActionInfo[static_cast<std::size_t>(action)].defaultKey;
}

SDL_GameControllerButton PlayerSettings::defaultButton(Action action) {
    switch (action) {
        case Action::Brake:
            return SDL_CONTROLLER_BUTTON_A;
        case Action::Pause:
            return SDL_CONTROLLER_BUTTON_START;
        case Action::Camera:
            return SDL_CONTROLLER_BUTTON_Y;
        case Action::Map:
            return SDL_CONTROLLER_BUTTON_BACK;
        default:
            return SDL_CONTROLLER_BUTTON_INVALID;
    }
}

// Fills the bindings with defaults, which `load` relies on for whatever the store lacks. `buttons`
// runs parallel to `kButtonActions`: slot i belongs to the action at i there, not to the action's
// enum value.
PlayerSettings::PlayerSettings() {
    for (int i = 0; i < kActions; ++i) {
        keys[static_cast<std::size_t>(i)] = defaultKey(static_cast<Action>(i));
    }
    for (std::size_t i = 0; i < kButtonActions.size(); ++i) {
        buttons[i] = defaultButton(kButtonActions[i]);
    }
}

// Searches by action because only some actions can have a button. One outside `kButtonActions`
// gets the invalid button.
SDL_GameControllerButton PlayerSettings::button(Action action) const {
    for (std::size_t i = 0; i < kButtonActions.size(); ++i) {
        if (kButtonActions[i] == action) {
            return buttons[i];
        }
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

PlayerSettings PlayerSettings::load(PreferenceStore& store) {
    PlayerSettings s;
    s.volume = hundredths(store, "volume", 0.0f, 1.0f).value_or(s.volume);
    s.sensitivity = hundredths(store, "sensitivity", 0.5f, 2.0f).value_or(s.sensitivity);
    s.deadZone = hundredths(store, "deadzone", 0.0f, 0.5f).value_or(s.deadZone);
    s.uiScale = hundredths(store, "uiscale", 0.8f, 1.5f).value_or(s.uiScale);
    s.invertPitch = flag(store, "invertpitch").value_or(s.invertPitch);
    // Any text other than "cockpit" turns the cockpit view off, so here the default is not
    // consulted.
    s.cockpit = store.getString(prefKey("camera")) == "cockpit";
    // Left optional on purpose of the type: an empty value means no choice is stored, which
    // differs from "off".
    s.antialiasing = flag(store, "antialiasing");
    for (int i = 0; i < kActions; ++i) {
        const auto action = static_cast<Action>(i);
        const std::string name = store.getString(prefKey("key." + std::string(actionKey(action))));
        const SDL_Scancode code =
            name.empty() ? SDL_SCANCODE_UNKNOWN : SDL_GetScancodeFromName(name.c_str());
        // An empty or unrecognised name keeps the default key from the constructor. The same rule
        // covers buttons below.
        if (code != SDL_SCANCODE_UNKNOWN) {
            s.keys[static_cast<std::size_t>(i)] = code;
        }
    }
    for (std::size_t i = 0; i < kButtonActions.size(); ++i) {
        const std::string name =
            store.getString(prefKey("button." + std::string(actionKey(kButtonActions[i]))));
        const SDL_GameControllerButton b =
            name.empty() ? SDL_CONTROLLER_BUTTON_INVALID
                         : SDL_GameControllerGetButtonFromString(name.c_str());
        if (b != SDL_CONTROLLER_BUTTON_INVALID) {
            s.buttons[i] = b;
        }
    }
    return s;
}

void PlayerSettings::save(PreferenceStore& store) const {
    const auto put = [&](std::string_view what, float value) {
        // Rounds because a float product can land just under the whole number, where a plain cast
        // would lose a hundredth. Finer detail is dropped: 1.234 is stored as 123 and loads as
        // 1.23.
        store.setInt(prefKey(what), static_cast<int>(std::lround(value * 100.0f)));
    };
    put("volume", volume);
    put("sensitivity", sensitivity);
    put("deadzone", deadZone);
    put("uiscale", uiScale);
    store.setString(prefKey("invertpitch"), invertPitch ? "on" : "off");
    store.setString(prefKey("camera"), cockpit ? "cockpit" : "chase");
    // No choice writes nothing, so an absent key stays absent; a value stored earlier is left as
    // it was.
    if (antialiasing) {
        store.setString(prefKey("antialiasing"), *antialiasing ? "on" : "off");
    }
    for (int i = 0; i < kActions; ++i) {
        const auto action = static_cast<Action>(i);
        store.setString(prefKey("key." + std::string(actionKey(action))),
                        SDL_GetScancodeName(keys[static_cast<std::size_t>(i)]));
    }
    for (std::size_t i = 0; i < kButtonActions.size(); ++i) {
        // SDL returns null for an invalid button, and a std::string must not be built from null.
        // The empty text written instead makes `load` fall back to the default button.
        const char* name = SDL_GameControllerGetStringForButton(buttons[i]);
        store.setString(prefKey("button." + std::string(actionKey(kButtonActions[i]))),
                        name != nullptr ? name : "");
    }
}

}  // namespace ws::desktop
