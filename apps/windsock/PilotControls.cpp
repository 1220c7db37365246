/*
 * Turns SDL events into held-key state and pending one-shot requests, which later calls spend on
 * the engine. Events only record: a key press marks its slot in `held_`, and pause and autopilot
 * presses raise flags, because no Engine is at hand when they arrive. `sample` then copies the
 * held state into the engine's Keyboard, while `apply` consumes the flags and turns keys, sticks
 * and triggers into pilot axes. View and map toggles need no engine, so they flip at once. While
 * `covered_` is set, presses and flying are ignored, yet held keys are still tracked.
 */
#include "PilotControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Keyboard.h"
#include "frontend/controls/PilotActions.h"

namespace ws::desktop {
namespace {

// Finds the physical keys behind one engine key name. The signs "+" and "-" stand for two keys,
// keypad and main row, while the words "equals" and "minus" mean the main-row key alone. The
// second slot is SDL_SCANCODE_UNKNOWN when there is no second key, which `keyHeld` reads as not
// held.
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
    // A string_view need not end in a zero, but SDL wants a C string. Copying at most 31
    // characters into the zeroed buffer keeps the terminator.
    name.copy(buffer, sizeof buffer - 1);
    // SDL's key names match ours but for case ("Left Shift", "Space", "F2").
    return {SDL_GetScancodeFromName(buffer), SDL_SCANCODE_UNKNOWN};
}

using Action = frontend::PlayerSettings::Action;

}  // namespace

// Removes the dead zone and stretches the rest, so output starts from 0 at the zone's edge rather
// than jumping. With a zone of 0.2, a value of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and -0.6 gives
// -0.5. The clamp to 0.9 keeps the divisor from reaching zero.
float PilotControls::dead(float value) const {
    const float zone = std::clamp(settings_.deadZone, 0.0f, 0.9f);
    const float magnitude = std::abs(value);
    if (magnitude < zone) {
        return 0.0f;
    }
    return std::copysign((magnitude - zone) / (1.0f - zone), value);
}

void PilotControls::useSettings(const frontend::PlayerSettings& settings) {
    const bool firstTime = std::exchange(settingsApplied_, true) == false;
    // The view follows the settings only on the first call or when the cockpit choice itself
    // changes. Applying settings again for another reason, such as a new volume, thus keeps the
    // view the player toggled with the camera key. The comparison must run before `settings_` is
    // overwritten.
    if (firstTime || settings.cockpit != settings_.cockpit) {
        view_ = settings.cockpit ? frontend::ViewMode::Cockpit : frontend::ViewMode::SceneCamera;
    }
    settings_ = settings;
    invertPitch_ = forceInvert_ || settings.invertPitch;
}

bool PilotControls::actionHeld(Action action, SDL_Scancode alternative) const {
    return keyHeld(static_cast<SDL_Scancode>(settings_.key(action))) || keyHeld(alternative);
}

// Handles a fresh press. If two actions share a key, the first match in this chain wins, and
// Escape pauses whatever key is bound. A press made while covered is dropped, not kept for later.
void PilotControls::onKeyDown(SDL_Scancode code) {
    if (covered_) {
        return;
    }
    if (code == static_cast<SDL_Scancode>(settings_.key(Action::Pause)) ||
        code == SDL_SCANCODE_ESCAPE) {
        pauseWanted_ = true;
    } else if (code == static_cast<SDL_Scancode>(settings_.key(Action::Camera))) {
        view_ = view_ == frontend::ViewMode::Cockpit ? frontend::ViewMode::SceneCamera
                                                     : frontend::ViewMode::Cockpit;
    } else if (code == static_cast<SDL_Scancode>(settings_.key(Action::Autopilot))) {
        autopilotWanted_ = true;
    } else if (code == static_cast<SDL_Scancode>(settings_.key(Action::Map))) {
        mapShown_ = !mapShown_;
    }
}

void PilotControls::onButtonDown(SDL_GameControllerButton button) {
    if (covered_) {
        return;
    }
    if (button == static_cast<SDL_GameControllerButton>(settings_.button(Action::Pause))) {
        pauseWanted_ = true;
    } else if (button == static_cast<SDL_GameControllerButton>(settings_.button(Action::Map))) {
        mapShown_ = !mapShown_;
    } else if (button == static_cast<SDL_GameControllerButton>(settings_.button(Action::Camera))) {
        view_ = view_ == frontend::ViewMode::Cockpit ? frontend::ViewMode::SceneCamera
                                                     : frontend::ViewMode::Cockpit;
    }
}

PilotControls::PilotControls(bool invertPitch)
    : invertPitch_(invertPitch), forceInvert_(invertPitch) {
    // `keys_` has 64 slots, so Keyboard::kKeyCount must not exceed that. Indices without a name
    // get two unknown codes and so always read as released.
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
    // SDL needs the controller closed before its subsystem shuts down. Left to the member's own
    // destructor, the close would come after this body, and so after the quit.
    controller_.reset();
    if (controllerSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void PilotControls::handleEvent(const SDL_Event& event) {
    // Runs before the covered check in `onKeyDown`, so a release is recorded even under a cover
    // and no key sticks. The range test guards the array index.
    if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) &&
        event.key.keysym.scancode > SDL_SCANCODE_UNKNOWN &&
        event.key.keysym.scancode < SDL_NUM_SCANCODES) {
        held_[static_cast<std::size_t>(event.key.keysym.scancode)] = event.type == SDL_KEYDOWN;
    }
    switch (event.type) {
        case SDL_KEYDOWN:
            // Auto-repeat would otherwise flip the map or the view again and again while the key
            // is down.
            if (event.key.repeat == 0) {
                onKeyDown(event.key.keysym.scancode);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // The first controller to open is kept and later ones are ignored. In this event
            // `which` is a device index, but in the removal event it is an instance id, hence the
            // lookup there before comparing.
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
                // With pausing on focus loss turned off, this clears the request instead of
                // raising it; the held keys are dropped either way.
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
    // SDL axes run from -32768 to 32767, so a full negative push comes out a hair below -1.
    // `readAxes` clamps pitch, roll and yaw afterwards.
    return static_cast<float>(SDL_GameControllerGetAxis(controller_.get(), axis)) / 32767.0f;
}

void PilotControls::sample(Keyboard& keyboard) {
    for (int i = 0; i < Keyboard::kKeyCount; ++i) {
        const auto& codes = keys_[static_cast<std::size_t>(i)];
        keyboard.setHeld(i, keyHeld(codes[0]) || keyHeld(codes[1]));
    }
}

frontend::PilotAxes PilotControls::readAxes() const {
    const auto key = [this](SDL_Scancode a, SDL_Scancode b) {
        return (keyHeld(a) || keyHeld(b)) ? 1.0f : 0.0f;
    };
    frontend::PilotAxes axes;
    // Pulling back (down arrow, S, stick towards you) raises the nose; the arrows always fly,
    // beside whatever keys the player bound.
    const float gain = std::clamp(settings_.sensitivity, 0.1f, 4.0f);
    const auto held = [this](Action a, SDL_Scancode alternative) {
        return actionHeld(a, alternative) ? 1.0f : 0.0f;
    };
    // Opposite keys cancel, and key and stick add up before the gain. The gain scales keys too: at
    // sensitivity 0.5 the pull key alone gives 0.5, and with a full stick 0.5 * (1 + 1) = 1. Sums
    // beyond 1 are cut by the clamp below.
    axes.pitch = gain * (held(Action::PitchUp, SDL_SCANCODE_DOWN) -
                         held(Action::PitchDown, SDL_SCANCODE_UP) +
                         dead(stickAxis(SDL_CONTROLLER_AXIS_LEFTY)));
    axes.roll = gain * (held(Action::RollRight, SDL_SCANCODE_RIGHT) -
                        held(Action::RollLeft, SDL_SCANCODE_LEFT) +
                        dead(stickAxis(SDL_CONTROLLER_AXIS_LEFTX)));
    axes.yaw = gain * (held(Action::YawRight, SDL_SCANCODE_UNKNOWN) -
                       held(Action::YawLeft, SDL_SCANCODE_UNKNOWN) +
                       dead(stickAxis(SDL_CONTROLLER_AXIS_RIGHTX)));
    // True whenever the three stick axes rest inside the dead zone, even with no key pressed.
    // Triggers do not count.
    axes.keys = dead(stickAxis(SDL_CONTROLLER_AXIS_LEFTY)) == 0.0f &&
                dead(stickAxis(SDL_CONTROLLER_AXIS_LEFTX)) == 0.0f &&
                dead(stickAxis(SDL_CONTROLLER_AXIS_RIGHTX)) == 0.0f;
    if (invertPitch_) {
        axes.pitch = -axes.pitch;
    }
    axes.pitch = std::clamp(axes.pitch, -1.0f, 1.0f);
    axes.roll = std::clamp(axes.roll, -1.0f, 1.0f);
    axes.yaw = std::clamp(axes.yaw, -1.0f, 1.0f);
    // Taking the largest source rather than the sum keeps key plus trigger at 1 at most, so `up -
    // down` stays within -1 and 1. Sensitivity does not apply to the throttle.
    const float up = std::max({held(Action::ThrottleUp, SDL_SCANCODE_RSHIFT),
                               key(SDL_SCANCODE_KP_PLUS, SDL_SCANCODE_EQUALS),
                               dead(stickAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT))});
    const float down = std::max({held(Action::ThrottleDown, SDL_SCANCODE_RCTRL),
                                 key(SDL_SCANCODE_KP_MINUS, SDL_SCANCODE_MINUS),
                                 dead(stickAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT))});
    axes.throttle = up - down;
    const SDL_GameControllerButton brake =
        static_cast<SDL_GameControllerButton>(settings_.button(Action::Brake));
    axes.brake = held(Action::Brake, SDL_SCANCODE_UNKNOWN) > 0.0f ||
                 (controller_ && brake != SDL_CONTROLLER_BUTTON_INVALID &&
                  SDL_GameControllerGetButton(controller_.get(), brake) != 0);
    return axes;
}

void PilotControls::apply(Engine& engine, double realSeconds) {
    if (!engine.hasScene()) {
        return;
    }
    // One-shots go first, so a change they make to the clock's time scale already counts when
    // `fly` checks it. Without a scene neither runs, and pending requests wait for a later call.
    runOneShots(engine);
    fly(engine, realSeconds);
}

void PilotControls::runOneShots(Engine& engine) {
    // The exchange must stand left of the `&&`: it clears the request even when covered, so an old
    // press cannot fire once the cover goes. Loss of focus is passed on regardless of the cover.
    const bool pauseWanted = std::exchange(pauseWanted_, false) && !covered_;
    const bool focusLost = std::exchange(focusLost_, false);
    frontend::PilotActions::pauseOrResume(engine, pauseWanted, focusLost);
    if (std::exchange(autopilotWanted_, false) && !covered_) {
        frontend::PilotActions::toggleAutopilot(engine);
    }
}

void PilotControls::fly(Engine& engine, double realSeconds) {
    if (engine.clock().timeScale() <= 0.0f || covered_) {
        return;  // paused, over or behind an ad: the controls stand still with the game
    }
    frontend::PilotActions::fly(
        engine, readAxes(), noAssists_ ? FlightAssists::none() : settings_.assists, realSeconds);
}

}  // namespace ws::desktop
