#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "platform/AudioOutput.h"

namespace ws {

// Plays nothing and remembers what would have played, for headless runs and tests.
class NullAudioOutput : public AudioOutput {
  public:
    struct Played {
        std::string clip;
        int source;
        float volume;
    };
    void play(const AudioClip& clip, int sourceId, float volume) override {
        played_.push_back({clip.name(), sourceId, volume});
    }
    void stop(int) override {}
    void setMasterVolume(float volume) override { volume_ = volume; }

    const std::vector<Played>& played() const { return played_; }
    float volume() const { return volume_; }

  private:
    std::vector<Played> played_;
    float volume_ = 1.0f;
};

}  // namespace ws
