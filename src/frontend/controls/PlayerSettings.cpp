/*
 * Keeps the player's settings in the preference store as separate named entries, and reads them
 * back. Loading starts from a default object and replaces each value for which the store holds
 * something usable, so a bad entry does not spoil the others. Saving goes the other way through
 * stored(), the one list of entries that both save overloads write from. The two directions agree
 * only through the entry names and the words for the values, so a change to either has to be made
 * on both sides. Keys and buttons are stored by name, through the KeyNames passed in.
 */
#include "frontend/controls/PlayerSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "frontend/controls/KeyNames.h"
#include "platform/PreferenceStore.h"

namespace ws::frontend {
namespace {

using Action = PlayerSettings::Action;

// `name` is the label for people and `key` the part of the entry name that stands for the action.
// Changing a `key` makes bindings already saved under the old one unreadable.
struct ActionInfo {
    std::string_view name;
    std::string_view key;
    KeyCode defaultKey;
};

// Rows are found by the action's number, so they must stand in the order of the Action
// enumerators. A missing row at the end would still compile, and would give empty names and
// KeyCode::Unknown.
constexpr std::array<ActionInfo, PlayerSettings::kActions> kActionInfo{{
    {"Pitch up (pull)", "pitchup", KeyCode::S},
    {"Pitch down (push)", "pitchdown", KeyCode::W},
    {"Roll left", "rollleft", KeyCode::A},
    {"Roll right", "rollright", KeyCode::D},
    {"Yaw left", "yawleft", KeyCode::Q},
    {"Yaw right", "yawright", KeyCode::E},
    {"Throttle up", "throttleup", KeyCode::LeftShift},
    {"Throttle down", "throttledown", KeyCode::LeftCtrl},
    {"Brake", "brake", KeyCode::Space},
    {"Pause", "pause", KeyCode::P},
    {"Camera", "camera", KeyCode::C},
    {"Map", "map", KeyCode::M},
    {"Autopilot", "autopilot", KeyCode::F2},
}};

std::string prefKey(std::string_view what) {
    return std::string(PlayerSettings::kPrefix) + std::string(what);
}

// Numbers are stored as whole hundredths, so the store's int keys hold them exactly.
std::optional<float> hundredths(PreferenceStore& store, std::string_view what, float lo, float hi) {
    // No entry, an entry that is not an int, and a number outside lo..hi all give nullopt, which
    // the caller turns into the default.
    const auto value = store.find(prefKey(what));
    if (!value) {
        return std::nullopt;
    }
    const int* stored = std::get_if<int>(&*value);
    if (stored == nullptr) {
        return std::nullopt;
    }
    const float f = static_cast<float>(*stored) / 100.0f;
    // Values out of range are dropped, not clamped: a sensitivity stored as 250 becomes 2.5, above
    // the limit of 2.0, so the default stays. The limits themselves are accepted.
    return f >= lo && f <= hi ? std::optional<float>(f) : std::nullopt;
}

// Only the exact words "on" and "off" count. Other text gives nullopt, which lets a caller tell
// "not chosen" from "off".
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

// A number other than 100, 75 or 50 reads as "auto". load() compares stored text with these same
// words, so they are part of the stored format.
std::string_view PlayerSettings::renderScaleWord(int choice) {
    switch (choice) {
        case 100:
            return "100";
        case 75:
            return "75";
        case 50:
            return "50";
        default:
            return "auto";
    }
}

std::string_view PlayerSettings::actionName(Action action) {
    return kActionInfo[static_cast<std::size_t>(action)].name;
}

std::string_view PlayerSettings::actionKey(Action action) {
    return kActionInfo[static_cast<std::size_t>(action)].key;
}

KeyCode PlayerSettings::defaultKey(Action action) {
    return kActionInfo[static_cast<std::size_t>(action)].defaultKey;
}

// Actions outside these four have no default button and give Invalid.
PadButton PlayerSettings::defaultButton(Action action) {
    switch (action) {
        case Action::Brake:
            return PadButton::A;
        case Action::Pause:
            return PadButton::Start;
        case Action::Camera:
            return PadButton::Y;
        case Action::Map:
            return PadButton::Back;
        default:
            return PadButton::Invalid;
    }
}

// These defaults are also what load() falls back on. buttons[i] belongs to kButtonActions[i], an
// index pairing that button(), load() and stored() rely on too.
PlayerSettings::PlayerSettings() {
    for (int i = 0; i < kActions; ++i) {
        keys[static_cast<std::size_t>(i)] = defaultKey(static_cast<Action>(i));
    }
    for (std::size_t i = 0; i < kButtonActions.size(); ++i) {
        buttons[i] = defaultButton(kButtonActions[i]);
    }
}

PadButton PlayerSettings::button(Action action) const {
    for (std::size_t i = 0; i < kButtonActions.size(); ++i) {
        if (kButtonActions[i] == action) {
            return buttons[i];
        }
    }
    return PadButton::Invalid;
}

// Reads the store without writing to it, so values that were refused stay there until a save
// replaces them.
PlayerSettings PlayerSettings::load(PreferenceStore& store, const KeyNames& names) {
    PlayerSettings s;
    s.volume = hundredths(store, "volume", 0.0f, 1.0f).value_or(s.volume);
    s.sensitivity = hundredths(store, "sensitivity", 0.5f, 2.0f).value_or(s.sensitivity);
    s.deadZone = hundredths(store, "deadzone", 0.0f, 0.5f).value_or(s.deadZone);
    s.uiScale = hundredths(store, "uiscale", 0.8f, 1.5f).value_or(s.uiScale);
    s.invertPitch = flag(store, "invertpitch").value_or(s.invertPitch);
    // Unlike the entries above, this one does not keep the default: text other than "cockpit"
    // means the chase camera.
    s.cockpit = store.getString(prefKey("camera")) == "cockpit";
    // Stays optional, with no value_or, so that a player who has never chosen is not recorded as
    // having chosen "off".
    s.antialiasing = flag(store, "antialiasing");
    for (const FlightAssists::Name name : FlightAssists::kNames) {
        s.assists[name] = flag(store, "assist." + std::string(FlightAssists::word(name)))
                              .value_or(s.assists[name]);
    }
    const std::string scale = store.getString(prefKey("renderscale"));
    // Text that matches no choice's word leaves the default scale in place.
    for (const int choice : kRenderScales) {
        if (scale == renderScaleWord(choice)) {
            s.renderScale = choice;
        }
    }
    for (int i = 0; i < kActions; ++i) {
        const auto action = static_cast<Action>(i);
        // The entry for pitching up is the prefix followed by "key.pitchup".
        const std::string name = store.getString(prefKey("key." + std::string(actionKey(action))));
        const KeyCode code = name.empty() ? KeyCode::Unknown : names.keyFromName(name);
        // An empty or unrecognised name keeps the default key, so one bad entry cannot leave an
        // action without a key.
        if (code != KeyCode::Unknown) {
            s.keys[static_cast<std::size_t>(i)] = code;
        }
    }
    for (std::size_t i = 0; i < kButtonActions.size(); ++i) {
        const std::string name =
            store.getString(prefKey("button." + std::string(actionKey(kButtonActions[i]))));
        const PadButton b = name.empty() ? PadButton::Invalid : names.buttonFromName(name);
        if (b != PadButton::Invalid) {
            s.buttons[i] = b;
        }
    }
    return s;
}

std::vector<std::pair<std::string, PreferenceValue>> PlayerSettings::stored(
    const KeyNames& names) const {
    std::vector<std::pair<std::string, PreferenceValue>> out;
    const auto put = [&](std::string_view what, float value) {
        // Rounded, not cut off: 0.756 is stored as 76 and reads back as 0.76, where a plain cast
        // would give 75.
        out.emplace_back(prefKey(what), static_cast<int>(std::lround(value * 100.0f)));
    };
    put("volume", volume);
    put("sensitivity", sensitivity);
    put("deadzone", deadZone);
    put("uiscale", uiScale);
    out.emplace_back(prefKey("invertpitch"), std::string(invertPitch ? "on" : "off"));
    out.emplace_back(prefKey("camera"), std::string(cockpit ? "cockpit" : "chase"));
    out.emplace_back(prefKey("renderscale"), std::string(renderScaleWord(renderScale)));
    // Left out of the list while the player has made no choice, so neither save writes an entry
    // for it.
    if (antialiasing) {
        out.emplace_back(prefKey("antialiasing"), std::string(*antialiasing ? "on" : "off"));
    }
    for (const FlightAssists::Name name : FlightAssists::kNames) {
        out.emplace_back(prefKey("assist." + std::string(FlightAssists::word(name))),
                         std::string(assists[name] ? "on" : "off"));
    }
    for (int i = 0; i < kActions; ++i) {
        const auto action = static_cast<Action>(i);
        out.emplace_back(prefKey("key." + std::string(actionKey(action))),
                         std::string(names.key(keys[static_cast<std::size_t>(i)])));
    }
    for (std::size_t i = 0; i < kButtonActions.size(); ++i) {
        out.emplace_back(prefKey("button." + std::string(actionKey(kButtonActions[i]))),
                         std::string(names.button(buttons[i])));
    }
    return out;
}

namespace {
// stored() produces only ints and strings, which is why the other branch may take the string
// without testing; std::get would throw on a third type.
void write(PreferenceStore& store, const std::string& key, const PreferenceValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        store.setInt(key, *number);
    } else {
        store.setString(key, std::get<std::string>(value));
    }
}
}  // namespace

void PlayerSettings::save(PreferenceStore& store, const KeyNames& names) const {
    for (const auto& setting : stored(names)) {
        write(store, setting.first, setting.second);
    }
}

// Compares with `before`, not with the store, so an entry changed there by someone else is left
// alone unless this setting changed as well.
void PlayerSettings::save(PreferenceStore& store, const KeyNames& names,
                          const PlayerSettings& before) const {
    const auto old = before.stored(names);
    for (const auto& setting : stored(names)) {
        // Name and value are compared together in their stored form, so an entry is written when
        // it is new or its value differs. A volume going from 0.50 to 0.504 is 50 both times and
        // is not written.
        if (std::find(old.begin(), old.end(), setting) == old.end()) {
            write(store, setting.first, setting.second);
        }
    }
}

}  // namespace ws::frontend
