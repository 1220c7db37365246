#pragma once

#include "platform/AudioOutput.h"

namespace ws {
class AudioClip;
}

namespace ws::frontend {

/// A sound output that also keeps a few continuous sounds going, shaped as they play: the
/// flight's engine, wind and stall horn (FlightSound). The desktop's SDL device and the browser
/// page's Web Audio each provide one.
class LoopingAudioOutput : public AudioOutput {
  public:
    /// Continuous sounds that can play at once.
    static constexpr int kLoops = 4;

    /// Keeps loop `loop` (0..kLoops-1) playing `clip` round and round at `volume` (0..1, under the
    /// master volume) and `pitch` (1 plays it as made); volume 0 silences it. Changes take effect
    /// at once; switching clips starts the new one from its beginning.
    virtual void setLoop(int loop, const AudioClip* clip, float volume, float pitch) = 0;
};

}  // namespace ws::frontend
