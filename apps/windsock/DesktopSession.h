#pragma once

#include <string>

#include "scenes/GameSession.h"

namespace ws::desktop {

/// The game as the desktop runs it: the durable preference store (the user's data directory
/// unless told otherwise), the SDL sound device, the device log echoed to the terminal.
class DesktopSession {
  public:
    static GameSessionOptions options(const std::string& prefsPath, int adMode);
};

}  // namespace ws::desktop
