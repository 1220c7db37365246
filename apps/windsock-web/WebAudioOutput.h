#pragma once

#include "frontend/sound/LoopingAudioOutput.h"

namespace ws::web {

/// Plays the game's clips through the page's Web Audio context: each clip becomes an audio
/// buffer the first time it plays, each source one buffer-source node at a time, each of the
/// flight's loops one looping node with its own gain and rate, all under one gain node at the
/// master volume. Browsers open sound only after a tap or key press, so until
/// the page's first one the game plays silently (the page's script creates the context then).
class WebAudioOutput final : public frontend::LoopingAudioOutput {
  public:
    void play(const AudioClip& clip, int sourceId, float volume) override;
    void stop(int sourceId) override;
    void setMasterVolume(float volume) override;
    void setLoop(int loop, const AudioClip* clip, float volume, float pitch) override;
    /// The player's own volume setting, over everything the game plays.
    void setPlayerVolume(float volume);

  private:
    struct Loop {
        const AudioClip* clip = nullptr;
        float volume = 0.0f;
        float pitch = 1.0f;
    };
    Loop loops_[kLoops];
    float master_ = 1.0f;
    float player_ = 1.0f;
};

}  // namespace ws::web
