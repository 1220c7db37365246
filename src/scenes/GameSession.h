#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ads/SimulatedAdHost.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Engine.h"

namespace ws {

struct GameSessionOptions {
    int adMode = 1;
    // The SQLite store file; none means a fresh in-memory store.
    std::optional<std::string> prefsPath;
    double interstitialInterval = 30.0;
    int backgroundLoadFrames = 1;
    bool echoLog = false;
    // A front end's own place for the device log (a file, a browser's console), set up on it
    // before anything is logged.
    std::function<void(DeviceLog&)> setUpLog;
    // A front end's own preference store, opened on the session's log, in place of prefsPath's.
    std::function<std::unique_ptr<PreferenceStore>(DeviceLog&)> openPrefs;
    // A front end's sound device in place of the silent output.
    std::function<std::unique_ptr<AudioOutput>()> openAudio;
};

// One run of the game: an engine with every scene registered, a preference store, the ad service
// on a simulated host and a silent audio output, or the store and sound device a front end hands
// in. The scenario runner, the tests, the benchmarks, the window and the page all play the game
// through one. Each starts the game's statics afresh, as a new launch would.
class GameSession {
  public:
    explicit GameSession(const GameSessionOptions& options = {});

    Engine& engine() { return *engine_; }
    SimulatedAdHost& adHost() { return *adHost_; }
    // The silent output of a session given no sound device of its own.
    NullAudioOutput& audio();

    // Loads the first scene (the splash scene unless named).
    bool start(std::string_view scene = {});
    void runFrames(int frames, double frameSeconds = 1.0 / 60.0);
    // Runs frames until at least `seconds` of real time have passed.
    void runSeconds(double seconds, double frameSeconds = 1.0 / 60.0);

  private:
    std::unique_ptr<Engine> engine_;
    SimulatedAdHost* adHost_ = nullptr;
    NullAudioOutput* audio_ = nullptr;
};

}  // namespace ws
