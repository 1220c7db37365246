#pragma once

#include <optional>

#include "frontend/controls/ControlHints.h"
#include "frontend/controls/PilotInput.h"
#include "frontend/render/DrawList.h"
#include "frontend/render/RenderScale.h"
#include "frontend/render/SceneDrawing.h"
#include "frontend/sound/FlightSound.h"
#include "frontend/ui/SceneUi.h"
#include "frontend/ui/SettingsPage.h"
#include "frontend/ui/UiInput.h"
#include "frontend/ui/UiList.h"

namespace ws {
class Engine;
class SimulatedAdHost;
}  // namespace ws

namespace ws::frontend {

/// One frame of the game as every front end shows it: the controls applied, the engine advanced,
/// the scene translated into the draw list and its UI (with the settings page or the button that
/// opens it) into the UI list, the flight sound shaped; then, once the front end has drawn both,
/// the UI's taps and drags handed to the settings page and the scene, and a changed setting
/// applied and saved. What only one platform has goes through Host.
class HostFrame {
  public:
    /// Shown for as long as the preference store cannot keep what the player does.
    static constexpr const char* kNoStoreNotice = "Progress will not be kept on this device";

    /// What differs between the window and the page round the shared frame.
    class Host {
      public:
        virtual ~Host() = default;
        /// Every frame: whether the game wants the screen kept awake.
        virtual void keepScreenAwake(bool awake) = 0;
        /// The player's volume (0..1) for the front end's sound device.
        virtual void setPlayerVolume(float volume) = 0;
        /// The player's text size for the front end's UI painter.
        virtual void setTextScale(float scale) = 0;
        /// After the frame's UI list is written (the page pauses a level held upright here).
        virtual void uiBuilt() {}
        /// The device the player flies with, whose keys, sticks or gestures the game names.
        virtual ControlHints::Device controlDevice() const {
            return ControlHints::Device::Keyboard;
        }
    };

    /// The engine, the ad host, the controls, the key names and the host must outlive the frame.
    /// The settings come from the engine's preference store, their keys named by `names`; the
    /// flight sound's clips join the engine's library.
    HostFrame(Engine& engine, SimulatedAdHost& adHost, PilotInput& controls, const KeyNames& names,
              Host& host, SettingsPage::Parts parts);

    /// The game's own work for one frame: input, engine frame, scene translation, UI list.
    void advance(double seconds);
    /// The drawn UI's taps and drags, to the settings page first, then to the scene.
    void route(const UiInput& input);
    /// The settings page's settings into the controls, the sound, the painter and the render
    /// scale; saved when asked.
    void applySettings(bool save);
    /// A render scale (percent, or RenderScale::kAuto) that holds over the player's setting.
    void forceRenderScale(int percent);

    /// What the front end draws the scene at; it tells it the screen, the renderer and the real
    /// frame times, and the settings page shows the scale in use.
    RenderScale& renderScale() { return renderScale_; }

    const DrawList& draw() const { return draw_; }
    const UiList& ui() const { return ui_; }
    const SceneUi& sceneUi() const { return sceneUi_; }
    SettingsPage& settingsPage() { return settingsPage_; }
    const SettingsPage& settingsPage() const { return settingsPage_; }

  private:
    Engine& engine_;
    PilotInput& controls_;
    const KeyNames& names_;
    Host& host_;
    SettingsPage settingsPage_;
    // The settings as last loaded or saved: a save writes only what changed since, so another
    // copy of the game's changes to the rest stand.
    PlayerSettings saved_;
    SceneDrawing drawing_;
    SceneUi sceneUi_;
    FlightSound sound_;
    DrawList draw_;
    UiList ui_;
    UiInput gameInput_;
    ControlHints::Device hintDevice_ = ControlHints::Device::Keyboard;
    RenderScale renderScale_;
    std::optional<int> forcedScale_;
};

}  // namespace ws::frontend
