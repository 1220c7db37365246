#pragma once

#include <string>

#include "scenes/GameSession.h"

namespace ws::desktop {

/// The game as the desktop runs it: the durable preference store (the user's data directory
/// unless told otherwise), the SDL sound device, the device log echoed to the terminal.
class DesktopSession {
  public:
    /// `logPath`: where the device log goes; empty for the log file in the user's state folder,
    /// "-" for the terminal.
    static GameSessionOptions options(const std::string& prefsPath, int adMode,
                                      const std::string& logPath = {});
    /// $XDG_STATE_HOME/windsock/windsock.log, or ~/.local/state/windsock/windsock.log.
    static std::string defaultLogPath();
};

}  // namespace ws::desktop
