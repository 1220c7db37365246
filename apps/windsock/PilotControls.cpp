#include "PilotControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/flight/Aircraft.h"
#include "engine/flight/ThrottleInput.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/ScrollBar.h"
#include "flow/Gamemanagermain.h"
#include "scenes/levels/LevelAutopilot.h"

namespace ws::desktop {
namespace {

std::array<SDL_Scancode, 2> scancodesFor(std::string_view name) {
    if (name == "+") {
        return {SDL_SCANCODE_KP_PLUS, SDL_SCANCODE_EQUALS};
    }
    if (name == "-") {
        return {SDL_SCANCODE_KP_MINUS, SDL_SCANCODE_MINUS};
    }
    if (name == "equals") {
        return {SDL_SCANCODE_EQUALS, SDL_SCANCODE_UNKNOWN};
    }
    if (name == "minus") {
        return {SDL_SCANCODE_MINUS, SDL_SCANCODE_UNKNOWN};
    }
    char buffer[32] = {};
    name.copy(buffer, sizeof buffer - 1);
    // SDL's key names match ours but for case ("Left Shift", "Space", "F2").
    return {SDL_GetScancodeFromName(buffer), SDL_SCANCODE_UNKNOWN};
}

template <class T>
T* firstActive(const Scene& scene) {
    T* found = nullptr;
    scene.forEach([&](const SceneObject& object) {
        if (found != nullptr || !object.activeInHierarchy()) {
            return;
        }
        if (T* c = object.get<T>(); c != nullptr && c->enabled()) {
            found = c;
        }
    });
    return found;
}

Component* firstActiveNamed(const Scene& scene, std::string_view className) {
    Component* found = nullptr;
    scene.forEach([&](const SceneObject& object) {
        if (found == nullptr && object.activeInHierarchy()) {
            Component* c = object.findComponent(className);
            if (c != nullptr && c->enabled()) {
                found = c;
            }
        }
    });
    return found;
}

void callHandler(Component& component, std::string_view handler) {
    if (const HandlerInfo* h = component.classInfo().findHandler(handler)) {
        h->call(component, {});
    }
}

bool fieldIs(const Component& component, std::string_view field, std::string_view text) {
    const FieldInfo* f = component.classInfo().findField(field);
    return f != nullptr && f->read(component) == text;
}

/// The lever the throttle keys move: the level's throttle input's bar, else the bar beside the
/// level controller.
ScrollBar* throttleLever(const Scene& scene) {
    if (const ThrottleInput* input = firstActive<ThrottleInput>(scene)) {
        return input->scrollBar ? input->scrollBar.get() : input->object().get<ScrollBar>();
    }
    if (const Gamemanagermain* gm = firstActive<Gamemanagermain>(scene)) {
        return gm->object().get<ScrollBar>();
    }
    return nullptr;
}

using Action = PlayerSettings::Action;

}  // namespace

float PilotControls::dead(float value) const {
    const float zone = std::clamp(settings_.deadZone, 0.0f, 0.9f);
    const float magnitude = std::abs(value);
    if (magnitude < zone) {
        return 0.0f;
    }
    return std::copysign((magnitude - zone) / (1.0f - zone), value);
}

void PilotControls::useSettings(const PlayerSettings& settings) {
    const bool firstTime = std::exchange(settingsApplied_, true) == false;
    if (firstTime || settings.cockpit != settings_.cockpit) {
        view_ = settings.cockpit ? ViewMode::Cockpit : ViewMode::SceneCamera;
    }
    settings_ = settings;
    invertPitch_ = forceInvert_ || settings.invertPitch;
}

bool PilotControls::actionHeld(Action action, SDL_Scancode alternative) const {
    return keyHeld(settings_.key(action)) || keyHeld(alternative);
}

void PilotControls::onKeyDown(SDL_Scancode code) {
    if (code == settings_.key(Action::Pause) || code == SDL_SCANCODE_ESCAPE) {
        pauseWanted_ = true;
    } else if (code == settings_.key(Action::Camera)) {
        view_ = view_ == ViewMode::Cockpit ? ViewMode::SceneCamera : ViewMode::Cockpit;
    } else if (code == settings_.key(Action::Autopilot)) {
        autopilotWanted_ = true;
    } else if (code == settings_.key(Action::Map)) {
        mapShown_ = !mapShown_;
    }
}

void PilotControls::onButtonDown(SDL_GameControllerButton button) {
    if (button == settings_.button(Action::Pause)) {
        pauseWanted_ = true;
    } else if (button == settings_.button(Action::Map)) {
        mapShown_ = !mapShown_;
    } else if (button == settings_.button(Action::Camera)) {
        view_ = view_ == ViewMode::Cockpit ? ViewMode::SceneCamera : ViewMode::Cockpit;
    }
}

PilotControls::PilotControls(bool invertPitch)
    : invertPitch_(invertPitch), forceInvert_(invertPitch) {
    for (int i = 0; i < Keyboard::kKeyCount; ++i) {
        const std::string_view name = Keyboard::keyName(i);
        keys_[static_cast<std::size_t>(i)] =
            name.empty() ? std::array<SDL_Scancode, 2>{SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN}
                         : scancodesFor(name);
    }
    controllerSubsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllerSubsystem_) {
        std::fprintf(stderr, "windsock: no game controller support (%s)\n", SDL_GetError());
    }
}

PilotControls::~PilotControls() {
    controller_.reset();
    if (controllerSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void PilotControls::handleEvent(const SDL_Event& event) {
    if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) &&
        event.key.keysym.scancode > SDL_SCANCODE_UNKNOWN &&
        event.key.keysym.scancode < SDL_NUM_SCANCODES) {
        held_[static_cast<std::size_t>(event.key.keysym.scancode)] = event.type == SDL_KEYDOWN;
    }
    switch (event.type) {
        case SDL_KEYDOWN:
            if (event.key.repeat == 0) {
                onKeyDown(event.key.keysym.scancode);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (!controller_) {
                controller_.reset(SDL_GameControllerOpen(event.cdevice.which));
                if (controller_) {
                    std::fprintf(stderr, "windsock: game controller %s\n",
                                 SDL_GameControllerName(controller_.get()));
                }
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                   controller_.get())) == event.cdevice.which) {
                controller_.reset();
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            onButtonDown(static_cast<SDL_GameControllerButton>(event.cbutton.button));
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released elsewhere never report here.
                held_.fill(false);
                focusLost_ = pauseOnFocusLoss_;
            }
            break;
        default:
            break;
    }
}

bool PilotControls::keyHeld(SDL_Scancode code) const {
    return code > SDL_SCANCODE_UNKNOWN && code < SDL_NUM_SCANCODES &&
           held_[static_cast<std::size_t>(code)];
}

float PilotControls::stickAxis(SDL_GameControllerAxis axis) const {
    if (!controller_) {
        return 0.0f;
    }
    return static_cast<float>(SDL_GameControllerGetAxis(controller_.get(), axis)) / 32767.0f;
}

void PilotControls::sample(Keyboard& keyboard) {
    for (int i = 0; i < Keyboard::kKeyCount; ++i) {
        const auto& codes = keys_[static_cast<std::size_t>(i)];
        keyboard.setHeld(i, keyHeld(codes[0]) || keyHeld(codes[1]));
    }
}

PilotControls::Axes PilotControls::readAxes() const {
    const auto key = [this](SDL_Scancode a, SDL_Scancode b) {
        return (keyHeld(a) || keyHeld(b)) ? 1.0f : 0.0f;
    };
    Axes axes;
    // Pulling back (down arrow, S, stick towards you) raises the nose; the arrows always fly,
    // beside whatever keys the player bound.
    const float gain = std::clamp(settings_.sensitivity, 0.1f, 4.0f);
    const auto held = [this](Action a, SDL_Scancode alternative) {
        return actionHeld(a, alternative) ? 1.0f : 0.0f;
    };
    axes.pitch = gain * (held(Action::PitchUp, SDL_SCANCODE_DOWN) -
                         held(Action::PitchDown, SDL_SCANCODE_UP) +
                         dead(stickAxis(SDL_CONTROLLER_AXIS_LEFTY)));
    axes.roll = gain * (held(Action::RollRight, SDL_SCANCODE_RIGHT) -
                        held(Action::RollLeft, SDL_SCANCODE_LEFT) +
                        dead(stickAxis(SDL_CONTROLLER_AXIS_LEFTX)));
    axes.yaw = gain * (held(Action::YawRight, SDL_SCANCODE_UNKNOWN) -
                       held(Action::YawLeft, SDL_SCANCODE_UNKNOWN) +
                       dead(stickAxis(SDL_CONTROLLER_AXIS_RIGHTX)));
    if (invertPitch_) {
        axes.pitch = -axes.pitch;
    }
    axes.pitch = std::clamp(axes.pitch, -1.0f, 1.0f);
    axes.roll = std::clamp(axes.roll, -1.0f, 1.0f);
    axes.yaw = std::clamp(axes.yaw, -1.0f, 1.0f);
    const float up = std::max({held(Action::ThrottleUp, SDL_SCANCODE_RSHIFT),
                               key(SDL_SCANCODE_KP_PLUS, SDL_SCANCODE_EQUALS),
                               dead(stickAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT))});
    const float down = std::max({held(Action::ThrottleDown, SDL_SCANCODE_RCTRL),
                                 key(SDL_SCANCODE_KP_MINUS, SDL_SCANCODE_MINUS),
                                 dead(stickAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT))});
    axes.throttle = up - down;
    const SDL_GameControllerButton brake = settings_.button(Action::Brake);
    axes.brake = held(Action::Brake, SDL_SCANCODE_UNKNOWN) > 0.0f ||
                 (controller_ && brake != SDL_CONTROLLER_BUTTON_INVALID &&
                  SDL_GameControllerGetButton(controller_.get(), brake) != 0);
    return axes;
}

void PilotControls::apply(Engine& engine, double realSeconds) {
    if (!engine.hasScene()) {
        return;
    }
    runOneShots(engine);
    fly(engine, realSeconds);
}

void PilotControls::runOneShots(Engine& engine) {
    const bool pauseWanted = std::exchange(pauseWanted_, false);
    const bool focusLost = std::exchange(focusLost_, false);
    // A scene being left takes no more input, like its buttons: a pause now would freeze the next.
    if ((pauseWanted || focusLost) && !engine.loadPending()) {
        // Only a level scene has a controller with a pause panel; elsewhere the keys do nothing.
        if (Gamemanagermain* gm = firstActive<Gamemanagermain>(engine.scene())) {
            const bool paused = gm->pausepanel != nullptr && gm->pausepanel->activeInHierarchy();
            const bool running = engine.clock().timeScale() > 0.0f;
            if (paused && pauseWanted) {
                callHandler(*gm, "onresume");
            } else if (!paused && running) {
                callHandler(*gm, "onpause");
            }
        }
    }
    if (std::exchange(autopilotWanted_, false) && engine.clock().timeScale() > 0.0f) {
        Component* autopilot = firstActiveNamed(engine.scene(), "Autopilot");
        if (autopilot != nullptr && fieldIs(*autopilot, "engaged", "true")) {
            callHandler(*autopilot, "disengage");
        } else {
            // A level hands its aircraft to an autopilot flying the picked level's course.
            LevelAutopilot::engage(engine.scene());
        }
    }
}

void PilotControls::fly(Engine& engine, double realSeconds) {
    if (engine.clock().timeScale() <= 0.0f) {
        return;  // paused or over: the controls stand still with the game
    }
    const Axes axes = readAxes();
    if (axes.throttle != 0.0f) {
        if (ScrollBar* lever = throttleLever(engine.scene())) {
            lever->setValue(lever->value() +
                            axes.throttle * kThrottleRate * static_cast<float>(realSeconds));
        }
    }
    Aircraft* aircraft = firstActive<Aircraft>(engine.scene());
    if (aircraft == nullptr) {
        return;
    }
    const bool steering = axes.pitch != 0.0f || axes.roll != 0.0f || axes.yaw != 0.0f;
    if (Component* autopilot = firstActiveNamed(engine.scene(), "Autopilot");
        autopilot != nullptr && fieldIs(*autopilot, "engaged", "true")) {
        if (!steering) {
            return;  // the autopilot has the controls
        }
        callHandler(*autopilot, "disengage");
    }
    // The desktop's stick replaces the aircraft's own arrow-key reading, which knows no W/S or
    // controller.
    if (const FieldInfo* f = aircraft->classInfo().findField("keyboardControl")) {
        f->write(*aircraft, false);
    }
    aircraft->setStick(axes.pitch, axes.roll, axes.yaw);
    aircraft->setBrake(axes.brake);
}

}  // namespace ws::desktop
