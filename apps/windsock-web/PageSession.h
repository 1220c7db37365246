#pragma once

#include <string>

#include "scenes/GameSession.h"

namespace ws::web {

/// The game as the browser page runs it: the preferences as a text file in the page's persistent
/// storage (handed to IndexedDB after every write), Web Audio, the device log echoed to the
/// browser's console.
class PageSession {
  public:
    /// `prefsPath` lies in the IndexedDB-backed folder the page mounted and synced in.
    static GameSessionOptions options(const std::string& prefsPath, int adMode);
};

}  // namespace ws::web
