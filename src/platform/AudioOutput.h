#pragma once

#include <string_view>

namespace ws {

class AudioClip;

// Where sound goes: the desktop's sound device, or nowhere (headless runs record what played).
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // A source started `clip` from its beginning; `volume` is the master volume at that moment.
    virtual void play(const AudioClip& clip, int sourceId, float volume) = 0;
    virtual void stop(int sourceId) = 0;
    // The master volume changed; playing sounds follow it.
    virtual void setMasterVolume(float volume) = 0;
};

}  // namespace ws
