#pragma once

#include "presentation/hud/HudReadout.h"

namespace ws {
class AudioClip;
class Engine;
}  // namespace ws

namespace ws::frontend {

/// The sound of flying, made from the instruments each frame: the engine's pitch and loudness
/// follow the throttle and the airspeed, the wind rises with speed, the stall horn sounds while
/// the stall warning is lit, and a touch-down gives a thump, with a tyre squeal when fast. All of
/// it stands still when game time does and follows the game's master volume.
class FlightSound {
  public:
    void update(const HudReadout& hud, Engine& engine);

    /// Loudness and pitch of the engine loop for a throttle (0..1) and airspeed (m/s).
    static float engineVolume(float throttle);
    static float enginePitch(float throttle, float airspeed);
    static float windVolume(float airspeed);

  private:
    bool wasOnGround_ = true;
    bool clipsFound_ = false;
    const AudioClip* engineClip_ = nullptr;
    const AudioClip* windClip_ = nullptr;
    const AudioClip* hornClip_ = nullptr;
    const AudioClip* thumpClip_ = nullptr;
    const AudioClip* squealClip_ = nullptr;
};

}  // namespace ws::frontend
