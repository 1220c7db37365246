#include "PageControls.h"

#include <algorithm>
#include <utility>

#include "PilotActions.h"
#include "engine/core/Engine.h"

namespace ws::web {
namespace {

struct KeyCode {
    std::string_view code;
    std::string_view name;  // the engine Keyboard's name
};

// Letters and digits follow a pattern ("KeyA" is "a", "Digit1" is "1"); these do not.
constexpr KeyCode kCodes[] = {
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

int keyIndexOf(std::string_view code) {
    char single[2] = {0, 0};
    if ((code.size() == 4 && code.starts_with("Key")) ||
        (code.size() == 6 && code.starts_with("Digit"))) {
        const char c = code.back();
        single[0] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        return Keyboard::keyIndex(std::string_view(single, 1));
    }
    for (const KeyCode& k : kCodes) {
        if (k.code == code) {
            return Keyboard::keyIndex(k.name);
        }
    }
    return -1;
}

float axis(bool positive, bool negative) {
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

}  // namespace

bool PageControls::key(std::string_view code, bool down, bool repeat) {
    const int index = keyIndexOf(code);
    if (index < 0) {
        return false;
    }
    held_[static_cast<std::size_t>(index)] = down;
    if (down && !repeat) {
        const std::string_view name = Keyboard::keyName(index);
        if (name == "p" || name == "escape") {
            pauseWanted_ = true;
        } else if (name == "c") {
            view_ = view_ == desktop::ViewMode::Cockpit ? desktop::ViewMode::SceneCamera
                                                        : desktop::ViewMode::Cockpit;
        } else if (name == "f2") {
            autopilotWanted_ = true;
        } else if (name == "m") {
            mapShown_ = !mapShown_;
        }
    }
    return true;
}

void PageControls::focusLost() {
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
}

void PageControls::apply(Engine& engine, double realSeconds) {
    if (!engine.hasScene()) {
        return;
    }
    desktop::PilotActions::pauseOrResume(engine, std::exchange(pauseWanted_, false),
                                         std::exchange(focusLost_, false));
    if (std::exchange(autopilotWanted_, false)) {
        desktop::PilotActions::toggleAutopilot(engine);
    }
    desktop::PilotAxes axes;
    // Pulling back (down arrow, S, the stick towards you) raises the nose.
    axes.pitch = axis(held("down") || held("s"), held("up") || held("w")) + stick_.y;
    axes.roll = axis(held("right") || held("d"), held("left") || held("a")) + stick_.x;
    axes.yaw = axis(held("e"), held("q")) + touchYaw_;
    axes.pitch = std::clamp(axes.pitch, -1.0f, 1.0f);
    axes.roll = std::clamp(axes.roll, -1.0f, 1.0f);
    axes.yaw = std::clamp(axes.yaw, -1.0f, 1.0f);
    axes.throttle = axis(held("left shift") || held("right shift") || held("+") || held("equals"),
                         held("left ctrl") || held("right ctrl") || held("-") || held("minus"));
    axes.brake = held("space");
    desktop::PilotActions::fly(engine, axes, realSeconds);
}

}  // namespace ws::web
