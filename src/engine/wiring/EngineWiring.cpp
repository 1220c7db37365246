// The engine's wiring: where it makes the modules it owns (physics world, keyboard, sound
// library) and drives them in the frame. The runtime core declares the engine with those modules
// only named, so the core builds below them; this file is the one place that needs them whole.
#include <memory>

#include "engine/ads/AdService.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/core/Engine.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/PhysicsWorld.h"

namespace ws {

Engine::Engine()
    : keyboard_(std::make_unique<Keyboard>()),
      audioLibrary_(std::make_unique<AudioLibrary>()),
      physics_(std::make_unique<PhysicsWorld>(*this)) {
    updaters_.reserve(1024);
    updateRuns_.reserve(256);
    stepping_.reserve(1024);
    steppingSlots_.reserve(1024);
    steppingRuns_.reserve(256);
    fixedUpdaters_.reserve(64);
    pendingStarts_.reserve(256);
    destroyQueue_.reserve(16);
}

Engine::~Engine() {
    if (scene_) {
        scene_->live_ = false;
    }
    routines_.stopAll();
    scene_.reset();
}

void Engine::setPrefs(std::unique_ptr<PreferenceStore> prefs) {
    prefs_ = std::move(prefs);
}
void Engine::setAds(std::unique_ptr<AdService> ads) {
    ads_ = std::move(ads);
}
void Engine::setAudioOutput(std::unique_ptr<AudioOutput> output) {
    audioOutput_ = std::move(output);
    if (audioOutput_) {
        audioOutput_->setMasterVolume(masterVolume_);
    }
}
// One frame, in this order:
//  1. input: the input source is sampled and this frame's key-downs worked out;
//  2. clocks: real and game time advance, the frame time is set, the physics steps owed counted;
//  3. start steps of components created (or first enabled) since the previous frame, a freshly
//     loaded scene's included, so every one runs before its component's first frame;
//  4. fixed physics steps, 0 or more (none at time scale 0): fixedUpdate() of the components that
//     asked for it, then the physics world with its trigger and contact events; the frame time
//     reads as the step length throughout. The time scale is checked before every step: once a
//     step has frozen game time, the frame's remaining steps are dropped, not run or owed, and
//     the rest of the frame is a frame of zero game time (frame time 0, game time where the
//     steps left it);
//  5. each-frame steps, in the order the components were created;
//  6. delayed calls that have come due;
//  7. routine resumptions;
//  8. ad-service reports from the host, delivered as callbacks;
//  9. objects destroyed during the frame leave the scene;
// 10. scene loads: a blocking load, or a background load whose frames are over, replaces the
//     scene now, so the new scene's first frame is the next one. A blocking load asked for
//     between frames (a tap from the front end) replaces the scene before the frame begins.
// Work added during a phase (components created in an update, calls scheduled by a call) waits
// for that phase in the next frame, except start steps queued by other start steps.
void Engine::frame(double realSeconds) {
    if (pendingLoad_ && pendingLoad_->mode == LoadMode::Blocking) {
        advanceLoad();
    }
    if (input_) {
        input_->sample(*keyboard_);
    }
    keyboard_->beginFrame();
    ++frame_;
    const int steps = clock_.beginFrame(realSeconds);
    runStarts();
    int stepsRun = 0;
    while (stepsRun < steps && clock_.timeScale() > 0.0f) {
        runFixedStep();
        ++stepsRun;
    }
    if (steps > 0 && clock_.timeScale() <= 0.0f) {
        // A failure or completion froze the level: nothing after it may happen, so the
        // countdown, waits and calls of this frame see no more game time than the steps had.
        clock_.freezeRestOfFrame(stepsRun);
    }
    runUpdates();
    calls_.runDue();
    routines_.resumeDue();
    if (ads_) {
        ads_->update(clock_.realTime());
    }
    destroyQueued();
    compactLists();
    advanceLoad();
    if (prefs_) {
        prefs_->endFrame();
    }
}

void Engine::runFixedStep() {
    clock_.enterFixedStep();
    for (std::size_t i = 0, n = fixedUpdaters_.size(); i < n; ++i) {
        Component* c = fixedUpdaters_[i];
        if (c && c->enabled_ && c->started_ && c->object_->activeInHierarchy_) {
            c->fixedUpdate();
        }
    }
    physics_->step(Clock::kFixedStep);
    ++fixedSteps_;
    clock_.leaveFixedStep();
}

}  // namespace ws
