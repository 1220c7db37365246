/*
 * Drives three continuous loops and two one-shot sounds from the instrument readout, once per
 * update. The loops are set anew on each running update, while the one-shots fire on the change
 * from airborne to on the ground, which is remembered between calls. Without an output that can
 * loop, nothing is played.
 */
#include "frontend/sound/FlightSound.h"

#include <algorithm>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Engine.h"
#include "frontend/sound/LoopingAudioOutput.h"

namespace ws::frontend {
namespace {

enum Loop { kEngine = 0, kWind = 1, kHorn = 2 };
// Sources of the one-shots, apart from every scene's own.
constexpr int kThumpSource = -1001;
constexpr int kSquealSource = -1002;
// A touch-down faster than this squeals the tyres.
constexpr float kSquealSpeed = 18.0f;

}  // namespace

float FlightSound::engineVolume(float throttle) {
    return 0.22f + 0.5f * std::clamp(throttle, 0.0f, 1.0f);
}

// Full throttle at 50 m/s gives 0.6 + 0.45 + 0.3 = 1.35.
float FlightSound::enginePitch(float throttle, float airspeed) {
    return 0.6f + 0.45f * std::clamp(throttle, 0.0f, 1.0f) +
           0.006f * std::clamp(airspeed, 0.0f, 100.0f);
}

float FlightSound::windVolume(float airspeed) {
    // Squaring keeps the wind faint at low speed: 35 m/s gives a quarter of the full 0.7.
    const float f = std::clamp(airspeed / 70.0f, 0.0f, 1.0f);
    return 0.7f * f * f;
}

void FlightSound::update(const HudReadout& hud, Engine& engine) {
    auto* out = dynamic_cast<LoopingAudioOutput*>(engine.audioOutput());
    if (out == nullptr) {
        return;
    }
    // Clips are looked up once, on the first update with a looping output, so they must be
    // registered by then; a missing one stays null.
    if (!clipsFound_) {
        clipsFound_ = true;
        AudioLibrary& clips = engine.audioLibrary();
        engineClip_ = clips.find("engine");
        windClip_ = clips.find("wind");
        hornClip_ = clips.find("stallhorn");
        thumpClip_ = clips.find("thump");
        squealClip_ = clips.find("squeal");
    }
    const bool running = hud.flying && engine.clock().timeScale() > 0.0f;
    if (!running) {
        for (int loop : {kEngine, kWind, kHorn}) {
            out->setLoop(loop, nullptr, 0.0f, 1.0f);
        }
        // Not flying counts as standing on the ground, so a new flight starts without a thump. A
        // pause in mid-air keeps the airborne state, and the next landing is still heard.
        wasOnGround_ = hud.onGround || !hud.flying;
        return;
    }
    out->setLoop(kEngine, engineClip_, engineVolume(hud.throttle),
                 enginePitch(hud.throttle, hud.airspeed));
    out->setLoop(kWind, windClip_, windVolume(hud.airspeed), 0.8f + hud.airspeed / 150.0f);
    out->setLoop(kHorn, hornClip_, hud.stallWarning ? 0.45f : 0.0f, 1.0f);
    if (hud.onGround && !wasOnGround_) {
        const float volume = engine.masterVolume();
        if (thumpClip_ != nullptr) {
            out->play(*thumpClip_, kThumpSource, volume);
        }
        if (squealClip_ != nullptr && hud.airspeed > kSquealSpeed) {
            out->play(*squealClip_, kSquealSource, volume);
        }
    }
    wasOnGround_ = hud.onGround;
}

}  // namespace ws::frontend
