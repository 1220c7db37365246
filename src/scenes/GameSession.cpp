/*
 * Assembles an engine for one run of the game, then drives it frame by frame. The constructor
 * wires log, preferences, ads, audio and scenes in that order, preferring the factories in the
 * options. The run methods then step the engine until their limit or a quit request.
 */
#include "scenes/GameSession.h"

#include <stdexcept>

#include "engine/ads/AdService.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceFile.h"
#include "scenes/GameScenes.h"
#include "scenes/GameStatics.h"
#include "shared/SceneNames.h"

namespace ws {

GameSession::GameSession(const GameSessionOptions& options) : engine_(std::make_unique<Engine>()) {
    GameStatics::reset();
    Engine& e = *engine_;
    e.log().setEcho(options.echoLog);
    if (options.setUpLog) {
        options.setUpLog(e.log());
    }
    // openPrefs wins over prefsPath when both are set.
    if (options.openPrefs) {
        e.setPrefs(options.openPrefs(e.log()));
    } else if (options.prefsPath) {
        e.setPrefs(openPreferenceFile(*options.prefsPath, e.log()));
    } else {
        e.setPrefs(std::make_unique<MemoryPreferenceStore>());
    }
    auto host = std::make_unique<SimulatedAdHost>();
    // The raw pointer is taken before the move, since the ad service then owns the host.
    adHost_ = host.get();
    e.setAds(std::make_unique<AdService>(std::move(host), e.log(), options.adMode,
                                         options.interstitialInterval));
    if (options.openAudio) {
        e.setAudioOutput(options.openAudio());
    } else {
        auto audio = std::make_unique<NullAudioOutput>();
        audio_ = audio.get();
        e.setAudioOutput(std::move(audio));
    }
    e.setBackgroundLoadFrames(options.backgroundLoadFrames);
    addGameScenes(e.catalogue());
}

// Throws when the options supplied openAudio, because audio_ is set only for the silent output.
NullAudioOutput& GameSession::audio() {
    if (audio_ == nullptr) {
        throw std::logic_error("this game session plays through a sound device of its own");
    }
    return *audio_;
}

bool GameSession::start(std::string_view scene) {
    return engine_->start(scene.empty() ? scenes::kSplash : scene);
}

void GameSession::runFrames(int frames, double frameSeconds) {
    for (int i = 0; i < frames && !engine_->device().quitRequested(); ++i) {
        engine_->frame(frameSeconds);
    }
}

void GameSession::runSeconds(double seconds, double frameSeconds) {
    // The slack absorbs rounding: sixty frames of 1/60 s may sum to just under 1.0, which would
    // otherwise cost a 61st frame.
    const double end = engine_->clock().realTime() + seconds - 1e-9;
    while (engine_->clock().realTime() < end && !engine_->device().quitRequested()) {
        engine_->frame(frameSeconds);
    }
}

}  // namespace ws
