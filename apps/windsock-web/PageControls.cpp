/*
 * Turns browser key codes and touch state into the engine's keyboard state and the pilot's axes.
 * Key events update a table of held keys and leave one-shot requests, such as pause and autopilot,
 * in flags that apply() takes and clears. sample() copies the table into the engine's Keyboard,
 * while apply() reads the same table through the player's bindings to fly. useSettings() has to
 * run before bound actions respond, since it fills in the key names they are matched by.
 */
#include "PageControls.h"

#include <algorithm>
#include <utility>

#include "PageKeyNames.h"
#include "engine/core/Engine.h"
#include "frontend/controls/PilotActions.h"

namespace ws::web {
namespace {

struct DomKey {
    std::string_view code;
    std::string_view name;  // the engine Keyboard's name
};

// Letters and digits follow a pattern ("KeyA" is "a", "Digit1" is "1"); these do not.
constexpr DomKey kCodes[] = {
    {"Space", "space"},
    {"ShiftLeft", "left shift"},
    {"ShiftRight", "right shift"},
    {"ControlLeft", "left ctrl"},
    {"ControlRight", "right ctrl"},
    {"ArrowUp", "up"},
    {"ArrowDown", "down"},
    {"ArrowLeft", "left"},
    {"ArrowRight", "right"},
    {"Escape", "escape"},
    {"Enter", "return"},
    {"Tab", "tab"},
    {"Backspace", "backspace"},
    {"NumpadAdd", "+"},
    {"NumpadSubtract", "-"},
    {"F1", "f1"},
    {"F2", "f2"},
    {"F3", "f3"},
    {"F4", "f4"},
    {"F11", "f11"},
    {"Equal", "equals"},
    {"Minus", "minus"},
};

// Gives the engine's index for a browser code, or -1 for a code that is in neither the pattern nor
// the table. "KeyW" has four characters and ends in 'W', so it looks up "w"; "Digit1" looks up "1"
// unchanged.
int keyIndexOf(std::string_view code) {
    char single[2] = {0, 0};
    if ((code.size() == 4 && code.starts_with("Key")) ||
        (code.size() == 6 && code.starts_with("Digit"))) {
        const char c = code.back();
        single[0] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        return Keyboard::keyIndex(std::string_view(single, 1));
    }
    for (const DomKey& k : kCodes) {
        if (k.code == code) {
            return Keyboard::keyIndex(k.name);
        }
    }
    return -1;
}

// Opposite keys held together cancel to 0 rather than one winning.
float axis(bool positive, bool negative) {
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

using Action = frontend::PlayerSettings::Action;

std::string lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

}  // namespace

frontend::KeyCode PageControls::keyCode(std::string_view code) {
    const int index = keyIndexOf(code);
    return index < 0 ? frontend::KeyCode::Unknown
                     : PageKeyNames{}.keyFromName(Keyboard::keyName(index));
}

void PageControls::useSettings(const frontend::PlayerSettings& settings) {
    for (int a = 0; a < frontend::PlayerSettings::kActions; ++a) {
        // Lower case because is() compares these names exactly with the Keyboard's own.
        bound_[static_cast<std::size_t>(a)] =
            lowered(PageKeyNames{}.key(settings.key(static_cast<Action>(a))));
    }
    gain_ = std::clamp(settings.sensitivity, 0.1f, 4.0f);
    invertPitch_ = settings.invertPitch;
    assists_ = settings.assists;
    // The view follows the setting on the first call and when the setting itself changes.
    // Otherwise, applying an unrelated setting would undo a view the player chose with the camera
    // key.
    if (!std::exchange(settingsApplied_, true) || settings.cockpit != cockpit_) {
        view_ = settings.cockpit ? frontend::ViewMode::Cockpit : frontend::ViewMode::SceneCamera;
    }
    cockpit_ = settings.cockpit;
}

bool PageControls::is(std::string_view name, Action action) const {
    return name == bound_[static_cast<std::size_t>(action)];
}

bool PageControls::held(Action action) const {
    const std::string& name = bound_[static_cast<std::size_t>(action)];
    return !name.empty() && held(name);
}

bool PageControls::key(std::string_view code, bool down, bool repeat) {
    const int index = keyIndexOf(code);
    if (index < 0) {
        return false;
    }
    // Recorded even while covered or repeating, so a key released behind an ad does not stay held
    // afterwards.
    held_[static_cast<std::size_t>(index)] = down;
    if (down && !repeat && !covered_) {
        const std::string_view name = Keyboard::keyName(index);
        // Escape pauses whatever the bindings say, and the else-if order means that a key bound to
        // two of these actions performs only the first.
        if (is(name, Action::Pause) || name == "escape") {
            pauseWanted_ = true;
        } else if (is(name, Action::Camera)) {
            view_ = view_ == frontend::ViewMode::Cockpit ? frontend::ViewMode::SceneCamera
                                                         : frontend::ViewMode::Cockpit;
        } else if (is(name, Action::Autopilot)) {
            autopilotWanted_ = true;
        } else if (is(name, Action::Map)) {
            mapShown_ = !mapShown_;
        }
    }
    return true;
}

void PageControls::focusLost() {
    // A release that happens while the page lacks focus may never be reported, so everything is
    // let go here.
    held_.fill(false);
    stick_ = {0.0f, 0.0f};
    touchYaw_ = 0.0f;
    focusLost_ = true;
}

bool PageControls::held(std::string_view name) const {
    const int index = Keyboard::keyIndex(name);
    return index >= 0 && held_[static_cast<std::size_t>(index)];
}

void PageControls::sample(Keyboard& keyboard) {
    for (int i = 0; i < Keyboard::kKeyCount; ++i) {
        keyboard.setHeld(i, held_[static_cast<std::size_t>(i)]);
    }
    if (walking_) {
        // The stick leaning a third of its travel or more holds that way's walking key.
        constexpr float kLean = 0.33f;
        // Only ever presses, after the loop above has set each key, so a centred stick does not
        // release a key held on the keyboard.
        const auto lean = [&](std::string_view key, bool on) {
            if (on) {
                keyboard.setHeld(key, true);
            }
        };
        lean("w", stick_.y < -kLean);
        lean("s", stick_.y > kLean);
        lean("a", stick_.x < -kLean);
        lean("d", stick_.x > kLean);
        lean("space", touchJump_);
    }
}

void PageControls::apply(Engine& engine, double realSeconds) {
    if (!engine.hasScene()) {
        return;
    }
    // The exchange stands before the covered_ test so that a request made earlier is dropped while
    // covered, not kept to fire later.
    frontend::PilotActions::pauseOrResume(engine, std::exchange(pauseWanted_, false) && !covered_,
                                          std::exchange(focusLost_, false));
    if (std::exchange(autopilotWanted_, false) && !covered_) {
        frontend::PilotActions::toggleAutopilot(engine);
    }
    if (covered_) {
        return;  // behind an ad the level neither flies nor moves its lever
    }
    frontend::PilotAxes axes;
    // Pulling back (down arrow, the bound key, the stick towards you) raises the nose; the
    // arrows always fly, beside whatever keys the player bound.
    axes.pitch = gain_ * (axis(held("down") || held(Action::PitchUp),
                               held("up") || held(Action::PitchDown)) +
                          stick_.y);
    axes.roll = gain_ * (axis(held("right") || held(Action::RollRight),
                              held("left") || held(Action::RollLeft)) +
                         stick_.x);
    axes.yaw = gain_ * (axis(held(Action::YawRight), held(Action::YawLeft)) + touchYaw_);
    // True whenever the touch inputs are at rest, even if no key is down.
    axes.keys = stick_.x == 0.0f && stick_.y == 0.0f && touchYaw_ == 0.0f;
    if (invertPitch_) {
        axes.pitch = -axes.pitch;
    }
    axes.pitch = std::clamp(axes.pitch, -1.0f, 1.0f);
    axes.roll = std::clamp(axes.roll, -1.0f, 1.0f);
    axes.yaw = std::clamp(axes.yaw, -1.0f, 1.0f);
    // Throttle takes no gain, so sensitivity leaves it at -1, 0 or 1.
    axes.throttle =
        axis(held(Action::ThrottleUp) || held("right shift") || held("+") || held("equals"),
             held(Action::ThrottleDown) || held("right ctrl") || held("-") || held("minus"));
    axes.brake = held(Action::Brake) || touchBrake_;
    frontend::PilotActions::fly(engine, axes, assists_, realSeconds);
}

}  // namespace ws::web
