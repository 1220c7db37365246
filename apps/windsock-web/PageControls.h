#pragma once

#include <array>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/input/Keyboard.h"
#include "frontend/controls/KeyCode.h"
#include "frontend/controls/PilotInput.h"
#include "frontend/controls/PlayerSettings.h"
#include "frontend/render/SceneDrawing.h"

namespace ws {
class Engine;
}

namespace ws::web {

/// The browser's keyboard and touch controls as the game's input: keys arrive by their
/// KeyboardEvent.code ("KeyW", "ArrowUp", "ShiftLeft") and are fed to the engine's Keyboard by
/// its own names; in a level the keys fly as on the desktop (arrows or W/S pitch, A/D roll, Q/E
/// yaw, Shift/Ctrl or +/- throttle, Space brake, P or Escape pause, C camera, M map, F2
/// autopilot) or as the player rebound them on the settings page, beside the touch stick and
/// yaw buttons, with the page's sensitivity and invert pitch. It only presses what a player would.
class PageControls final : public frontend::PilotInput {
  public:
    /// With the default settings until useSettings says otherwise.
    PageControls() { useSettings(frontend::PlayerSettings{}); }

    /// A key went down or up; `repeat` for the browser's auto-repeat. False for keys the game
    /// does not know, which the page leaves to the browser.
    bool key(std::string_view code, bool down, bool repeat);
    /// The game's code of a KeyboardEvent.code, KeyCode::Unknown for keys the game does not know.
    static frontend::KeyCode keyCode(std::string_view code);
    /// The player's settings: bindings, sensitivity, invert pitch and, when it changes or first
    /// comes, the camera.
    void useSettings(const frontend::PlayerSettings& settings) override;
    /// The page lost the focus: keys released elsewhere never report here, and a level pauses.
    void focusLost();
    /// The touch stick's deflection, -1..1 each way (y down the screen pulls the nose up).
    void setStick(glm::vec2 deflection) { stick_ = deflection; }
    glm::vec2 stick() const { return stick_; }
    /// -1, 0 or 1 while a yaw button is held.
    void setYaw(float yaw) { touchYaw_ = yaw; }
    float yaw() const { return touchYaw_; }
    void requestPause() { pauseWanted_ = true; }
    void setCovered(bool covered) override { covered_ = covered; }
    /// On foot in free roam: the touch stick walks (it holds W/A/S/D as far as it leans) and the
    /// jump button holds Space.
    void setWalking(bool walking) { walking_ = walking; }
    void setJump(bool held) { touchJump_ = held; }
    /// Whether the touch brake button is held.
    void setBrake(bool held) { touchBrake_ = held; }
    bool brake() const { return touchBrake_; }

    void apply(Engine& engine, double realSeconds) override;
    void sample(Keyboard& keyboard) override;

    frontend::ViewMode view() const override { return view_; }
    bool mapShown() const override { return mapShown_; }

  private:
    bool held(std::string_view name) const;
    bool held(frontend::PlayerSettings::Action action) const;
    bool is(std::string_view name, frontend::PlayerSettings::Action action) const;

    // The engine Keyboard's name of each action's key ("left shift").
    std::array<std::string, frontend::PlayerSettings::kActions> bound_;
    float gain_ = 1.0f;
    bool invertPitch_ = false;
    FlightAssists assists_;
    bool settingsApplied_ = false;
    bool cockpit_ = false;

    std::array<bool, Keyboard::kKeyCount> held_{};
    glm::vec2 stick_{0.0f};
    float touchYaw_ = 0.0f;
    bool covered_ = false;
    bool touchBrake_ = false;
    bool walking_ = false;
    bool touchJump_ = false;
    bool pauseWanted_ = false;
    bool focusLost_ = false;
    bool autopilotWanted_ = false;
    bool mapShown_ = false;
    frontend::ViewMode view_ = frontend::ViewMode::SceneCamera;
};

}  // namespace ws::web
