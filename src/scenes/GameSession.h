#pragma once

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
};

// One run of the game without a window: an engine with every scene registered, a preference
// store, the ad service on a simulated host and a silent audio output. The scenario runner, the
// tests and the benchmarks all play the game through one. Each starts the game's statics afresh,
// as a new launch would.
class GameSession {
  public:
    explicit GameSession(const GameSessionOptions& options = {});

    Engine& engine() { return *engine_; }
    SimulatedAdHost& adHost() { return *adHost_; }
    NullAudioOutput& audio() { return *audio_; }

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
