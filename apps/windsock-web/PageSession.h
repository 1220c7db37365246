#pragma once

#include <memory>
#include <string>

#include "engine/ads/SimulatedAdHost.h"
#include "engine/core/Engine.h"
#include "engine/prefs/TextPreferenceStore.h"

namespace ws::web {

/// The engine as the browser page runs it: every scene registered, the preferences as a text
/// file in the page's persistent storage (handed to IndexedDB after every write), the ad service
/// on the simulated host, Web Audio with the synthesised clips. The desktop session's sibling.
class PageSession {
  public:
    /// `prefsPath` lies in the IndexedDB-backed folder the page mounted and synced in.
    PageSession(const std::string& prefsPath, int adMode);

    Engine& engine() { return *engine_; }
    /// The host the session gave the ad service, which owns it for as long as the session lives.
    SimulatedAdHost& adHost() { return *adHost_; }
    /// The storage has just replaced the preference file with what it holds (another tab may
    /// have written it): takes that in under this tab's changes, before the file goes back.
    void mergeStoredPrefs();

  private:
    std::unique_ptr<Engine> engine_;
    SimulatedAdHost* adHost_ = nullptr;
    /// The engine owns the store, for as long as the session lives.
    TextPreferenceStore* prefs_ = nullptr;
};

}  // namespace ws::web
