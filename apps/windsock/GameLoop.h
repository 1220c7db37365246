#pragma once

#include <memory>

#include "CommandLine.h"
#include "DesktopSession.h"
#include "DesktopWindow.h"
#include "PilotControls.h"
#include "Screenshot.h"
#include "UiOverlay.h"
#include "frontend/render/DrawList.h"
#include "frontend/render/GlRenderer.h"
#include "frontend/render/SceneDrawing.h"
#include "frontend/sound/FlightSound.h"
#include "frontend/ui/SceneUi.h"
#include "frontend/ui/SettingsPage.h"
#include "frontend/ui/UiList.h"

namespace ws::desktop {

/// Runs the game in the window: each frame it takes the window's events and the player's input,
/// advances the engine by the real frame time (clamped, so a stall does not become a leap; fixed
/// at 1/60 s for screenshots), translates the scene into the draw and UI lists, draws them and
/// hands the UI's clicks and drags back to the scene. It presents the runtime and decides nothing
/// of the game.
class GameLoop {
  public:
    static constexpr double kMaxFrameSeconds = 0.1;
    static constexpr double kFixedFrameSeconds = 1.0 / 60.0;

    GameLoop(DesktopWindow& window, const CommandLine& options);

    /// Plays until the window closes or the game quits; the process's exit status.
    int run();
    /// Times `frames` frames of the scene and as many bare clear-and-swap frames and prints the
    /// medians, the game's own share of a frame and the peak memory.
    int benchmark(int frames);

  private:
    /// Returns false when the window was closed.
    bool pumpEvents();
    /// The game's own work for one frame: input, engine frame, scene translation.
    void advance(double seconds);
    void present();
    /// The page's settings into the controls, the sound and the overlay; saved when asked.
    void applySettings(bool save);
    void scheduleClick();
    void scheduleHolds();
    /// The scene shown last and the flown aircraft's read-outs, for tests.
    void printState();

    DesktopWindow& window_;
    const CommandLine& options_;
    // Before the session: the engine samples it as its input source until the engine is gone.
    PilotControls controls_;
    DesktopSession session_;
    frontend::SettingsPage settingsPage_;
    // The settings as last loaded or saved: a save writes only what changed since.
    frontend::PlayerSettings saved_;
    frontend::UiInput gameInput_;
    frontend::GlRenderer renderer_;
    UiOverlay overlay_;
    frontend::SceneDrawing drawing_;
    frontend::SceneUi sceneUi_;
    frontend::FlightSound sound_;
    Screenshot screenshot_;
    frontend::DrawList draw_;
    frontend::UiList ui_;
    std::size_t clickIndex_ = 0;
    int clickStep_ = 0;
    /// Per --hold: 0 not pressed yet, 1 held, 2 released.
    std::vector<int> holdStage_;
};

}  // namespace ws::desktop
