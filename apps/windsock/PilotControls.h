#pragma once

#include <SDL.h>

#include <array>
#include <memory>

#include "frontend/controls/PilotActions.h"
#include "frontend/controls/PilotInput.h"
#include "frontend/controls/PlayerSettings.h"
#include "frontend/render/SceneDrawing.h"

namespace ws {
class Engine;
class Keyboard;
}  // namespace ws

namespace ws::desktop {

/// Maps the player's keyboard and game controller onto the game. Every key the engine's Keyboard
/// knows is fed its held state each frame (the walking character and the aircraft's own keyboard
/// reading rely on that). In a level it also flies the aircraft: arrows or W/S pitch, A/D roll,
/// Q/E yaw, Space brakes, Shift/Ctrl or +/- move the throttle lever in fine steps at a rate set in
/// real seconds, controller sticks and triggers likewise; it toggles pause through the level
/// controller's own pause and resume handlers, the cockpit view, and the autopilot, which any
/// stick input takes back. No game rule lives here: it only presses what a player would.
class PilotControls final : public frontend::PilotInput {
  public:
    /// Throttle travel per second while a throttle key is held (the whole lever in 2.5 s).
    static constexpr float kThrottleRate = frontend::PilotActions::kThrottleRate;

    /// `invertPitch` from the command line inverts the pitch whatever the settings say.
    explicit PilotControls(bool invertPitch);
    ~PilotControls() override;
    PilotControls(const PilotControls&) = delete;
    PilotControls& operator=(const PilotControls&) = delete;

    /// Key presses for the one-shot actions, controllers coming and going, focus changes.
    void handleEvent(const SDL_Event& event);
    /// Whether losing the window's focus pauses a level (off for screenshots and benchmarks).
    void setPauseOnFocusLoss(bool on) { pauseOnFocusLoss_ = on; }
    void setCovered(bool covered) override { covered_ = covered; }

    void apply(Engine& engine, double realSeconds) override;

    void sample(Keyboard& keyboard) override;

    void useSettings(const frontend::PlayerSettings& settings) override;

    frontend::ViewMode view() const override { return view_; }
    /// Every assist off whatever the settings say, as the hand-flown tests want.
    void forceNoAssists() { noAssists_ = true; }
    /// Whether a game controller is plugged in, so the game names its sticks and buttons.
    bool hasController() const { return controller_ != nullptr; }
    /// M, or the controller's Back button, shows the course map.
    bool mapShown() const override { return mapShown_; }

  private:
    struct ControllerCloser {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };

    frontend::PilotAxes readAxes() const;
    float stickAxis(SDL_GameControllerAxis axis) const;
    float dead(float value) const;
    bool keyHeld(SDL_Scancode code) const;
    bool actionHeld(frontend::PlayerSettings::Action action, SDL_Scancode alternative) const;
    void onKeyDown(SDL_Scancode code);
    void onButtonDown(SDL_GameControllerButton button);
    void runOneShots(Engine& engine);
    void fly(Engine& engine, double realSeconds);

    bool invertPitch_;
    bool forceInvert_;
    frontend::PlayerSettings settings_;
    bool pauseOnFocusLoss_ = true;
    bool covered_ = false;
    bool pauseWanted_ = false;
    bool focusLost_ = false;
    bool autopilotWanted_ = false;
    frontend::ViewMode view_ = frontend::ViewMode::SceneCamera;
    bool mapShown_ = false;
    bool noAssists_ = false;
    bool settingsApplied_ = false;
    /// Up to two physical keys per engine key name, SDL_SCANCODE_UNKNOWN where unused.
    std::array<std::array<SDL_Scancode, 2>, 64> keys_{};
    /// Held keys as the window's key events report them, so synthetic events (tests) count too.
    std::array<bool, SDL_NUM_SCANCODES> held_{};
    std::unique_ptr<SDL_GameController, ControllerCloser> controller_;
    bool controllerSubsystem_ = false;
};

}  // namespace ws::desktop
