#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace ws {

// A sound emitter on a scene object: holds a clip and plays it from the start on request. It
// counts how often it started and reports whether the clip is still playing (by game time, so a
// sound paused with the game is still "playing").
class AudioSource : public Behaviour<AudioSource> {
  public:
    static constexpr std::string_view kClassName = "AudioSource";

    const AudioClip* clip = nullptr;

    void play();
    void stop();
    bool isPlaying() const;
    int playCount() const { return plays_; }

    static void reflect(Reflect<AudioSource>& r);

  private:
    int plays_ = 0;
    double endsAt_ = -1.0;
};

}  // namespace ws
