#pragma once

#include <SDL.h>

#include <array>
#include <atomic>

#include "frontend/sound/LoopingAudioOutput.h"

namespace ws::desktop {

/// Plays the game's clips on the sound device through SDL2: a fixed set of voices, one per
/// sounding source, mixed in SDL's audio thread at the live master volume, so muting or the
/// level's volume drop is heard at once. Without a sound device it says so once on stderr and
/// stays silent; the game never notices the difference.
class SdlAudioOutput final : public frontend::LoopingAudioOutput {
  public:
    static constexpr int kVoices = 24;

    SdlAudioOutput();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void play(const AudioClip& clip, int sourceId, float volume) override;
    void stop(int sourceId) override;
    void setMasterVolume(float volume) override;

    void setLoop(int loop, const AudioClip* clip, float volume, float pitch) override;
    /// The player's own volume setting, over everything the game plays.
    void setPlayerVolume(float volume);

    bool hasDevice() const { return device_ != 0; }
    /// Sources started since the output opened, for the log and tests.
    int playsStarted() const { return plays_; }

  private:
    /// One sounding clip. The clips live in the engine's audio library, which outlives this
    /// output, so a voice may point at one for as long as it sounds.
    struct Voice {
        const float* samples = nullptr;
        double length = 0.0;
        double position = 0.0;
        double step = 1.0;
        int sourceId = -1;
    };

    static void callback(void* self, Uint8* stream, int bytes);
    void mix(float* out, int frames);

    struct Loop {
        const float* samples = nullptr;
        double length = 0.0;
        double position = 0.0;
        double step = 0.0;
        float volume = 0.0f;
    };

    SDL_AudioDeviceID device_ = 0;
    std::array<Loop, kLoops> loops_{};
    std::atomic<float> player_{1.0f};
    int deviceRate_ = 44100;
    int channels_ = 2;
    std::array<Voice, kVoices> voices_{};
    std::atomic<float> master_{1.0f};
    int plays_ = 0;
};

}  // namespace ws::desktop
