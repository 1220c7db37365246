#pragma once

#include <memory>

#include "CommandLine.h"
#include "DesktopSession.h"
#include "DesktopWindow.h"
#include "PilotControls.h"
#include "Screenshot.h"
#include "SdlKeyNames.h"
#include "UiOverlay.h"
#include "frontend/host/HostFrame.h"
#include "frontend/render/GlRenderer.h"
#include "frontend/render/SceneTarget.h"
#include "scenes/GameSession.h"

namespace ws::desktop {

/// What the process holds in memory now, and the most it has held, in KiB.
long residentKiB();
long peakResidentKiB();
/// How --bare-window starts the line that gives its peak memory in KiB.
inline constexpr const char* kBarePeakLine = "bare window: peak memory ";

/// Runs the game in the window: each frame it takes the window's events, runs the host frame by
/// the real frame time (clamped, so a stall does not become a leap; fixed at 1/60 s for
/// screenshots), draws its lists with the GL renderer and the ImGui overlay and hands the
/// overlay's clicks and drags back to it. It presents the runtime and decides nothing of the game.
class GameLoop final : private frontend::HostFrame::Host {
  public:
    static constexpr double kMaxFrameSeconds = 0.1;
    static constexpr double kFixedFrameSeconds = 1.0 / 60.0;

    GameLoop(DesktopWindow& window, const CommandLine& options);

    /// Plays until the window closes or the game quits; the process's exit status.
    int run();
    /// Times `frames` frames of the scene and as many bare clear-and-swap frames and prints the
    /// medians, the game's own share of a frame, the render scale and the peak memory beside a
    /// bare window's; `windowKiB` is what was resident once the window had opened.
    int benchmark(int frames, long windowKiB);

  private:
    /// The peak resident memory of this program run with --bare-window for `frames` frames at
    /// this window's size and multisampling, in KiB; 0 when it could not run.
    long bareWindowPeakKiB(int frames);
    /// One frame's real time into Auto's render scale, said on stderr when it changes it.
    void judgeFrame(double seconds);
    /// Returns false when the window was closed.
    bool pumpEvents();
    void present();
    void keepScreenAwake(bool awake) override;
    void setPlayerVolume(float volume) override;
    void setTextScale(float scale) override;
    frontend::ControlHints::Device controlDevice() const override;
    void scheduleClick();
    void scheduleHolds();
    /// The scene shown last and the flown aircraft's read-outs, for tests.
    void printState();

    DesktopWindow& window_;
    const CommandLine& options_;
    // Before the session: the engine samples it as its input source until the engine is gone.
    PilotControls controls_;
    GameSession session_;
    SdlKeyNames keyNames_;
    frontend::HostFrame frame_;
    frontend::GlRenderer renderer_;
    frontend::SceneTarget sceneTarget_;
    UiOverlay overlay_;
    Screenshot screenshot_;
    std::size_t clickIndex_ = 0;
    int clickStep_ = 0;
    /// Per --hold: 0 not pressed yet, 1 held, 2 released.
    std::vector<int> holdStage_;
};

}  // namespace ws::desktop
