#pragma once

#include <memory>
#include <string>

#include "engine/ads/SimulatedAdHost.h"
#include "engine/core/Engine.h"

namespace ws::desktop {

/// The engine as the desktop runs it: every scene registered, the durable preference store (the
/// user's data directory unless told otherwise), the ad service on the simulated host, the sound
/// device with the synthesised clips. The headless session's desktop sibling.
class DesktopSession {
  public:
    /// `logPath`: where the device log goes; empty for the log file in the user's state folder,
    /// "-" for the terminal.
    DesktopSession(const std::string& prefsPath, int adMode, const std::string& logPath = {});
    /// $XDG_STATE_HOME/windsock/windsock.log, or ~/.local/state/windsock/windsock.log.
    static std::string defaultLogPath();

    Engine& engine() { return *engine_; }
    /// The host the session gave the ad service, which owns it for as long as the session lives.
    SimulatedAdHost& adHost() { return *adHost_; }

  private:
    std::unique_ptr<Engine> engine_;
    SimulatedAdHost* adHost_ = nullptr;
};

}  // namespace ws::desktop
