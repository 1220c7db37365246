/*
 * Mixes one-shot voices and continuous loops into the sound device's float buffer. The game's
 * calls fill in voice and loop slots, and SDL's audio thread walks those slots in the mixer,
 * advancing each position by a step that converts the clip's rate to the device's. Slots are
 * changed only under the device lock, while the two volumes are atomics and need none.
 */
#include "SdlAudioOutput.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioClip.h"

namespace ws::desktop {

SdlAudioOutput::SdlAudioOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "windsock: no sound (%s); playing silently\n", SDL_GetError());
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioOutput::callback;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // Rate and channel count may differ from the request, but the sample format may not, so the
    // mixer can rely on floats.
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &got,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        std::fprintf(stderr, "windsock: no sound device (%s); playing silently\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    deviceRate_ = got.freq;
    channels_ = std::max<int>(got.channels, 1);
    // SDL opens devices paused; the callback starts only now, after the rate and channel count it
    // depends on are stored.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) {
        // Closing comes first because it ends the callback, which uses this object's members.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::play(const AudioClip& clip, int sourceId, float) {
    // The level the clip is heard at is the engine's, pushed through setMasterVolume.
    ++plays_;
    // Plays are counted before this check, so silent ones count too.
    if (device_ == 0 || clip.samples().empty() || clip.sampleRate() <= 0) {
        return;  // a clip without samples is a silent placeholder
    }
    SDL_LockAudioDevice(device_);
    // A source restarting its clip takes its own voice back; otherwise a free one, or the one
    // nearest its end when all are busy.
    Voice* chosen = nullptr;
    for (Voice& v : voices_) {
        if (v.sourceId == sourceId && v.samples != nullptr) {
            chosen = &v;
            break;
        }
    }
    if (chosen == nullptr) {
        chosen =
            &*std::min_element(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) {
                // A free voice scores -1, below any sounding one, so it wins whenever there is
                // one. Busy voices compare by samples left, not by seconds.
                const double left = a.samples ? a.length - a.position : -1;
                const double right = b.samples ? b.length - b.position : -1;
                return left < right;
            });
    }
    chosen->samples = clip.samples().data();
    chosen->length = static_cast<double>(clip.samples().size());
    chosen->position = 0.0;
    // Source samples per output frame: a 22050 Hz clip on a 44100 Hz device advances 0.5, so each
    // sample is heard twice.
    chosen->step = static_cast<double>(clip.sampleRate()) / static_cast<double>(deviceRate_);
    chosen->sourceId = sourceId;
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::stop(int sourceId) {
    if (device_ == 0) {
        return;
    }
    SDL_LockAudioDevice(device_);
    for (Voice& v : voices_) {
        // Loops are separate and keep sounding.
        if (v.sourceId == sourceId) {
            v = Voice{};
        }
    }
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::setMasterVolume(float volume) {
    master_.store(std::clamp(volume, 0.0f, 1.0f));
}

void SdlAudioOutput::setLoop(int loop, const AudioClip* clip, float volume, float pitch) {
    if (device_ == 0 || loop < 0 || loop >= kLoops) {
        return;
    }
    const bool playable = clip != nullptr && !clip->samples().empty() && clip->sampleRate() > 0;
    SDL_LockAudioDevice(device_);
    Loop& l = loops_[static_cast<std::size_t>(loop)];
    const float* samples = playable ? clip->samples().data() : nullptr;
    // Only a different clip restarts the loop; repeated calls with the same one change volume and
    // pitch without a jump in the sound.
    if (l.samples != samples) {
        l.samples = samples;
        l.position = 0.0;
        l.length = playable ? static_cast<double>(clip->samples().size()) : 0.0;
    }
    l.volume = playable ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    // Pitch scales the step: 2.0 with a 22050 Hz clip at 44100 Hz gives 1.0.
    l.step = playable
                 ? std::clamp(static_cast<double>(pitch), 0.1, 4.0) *
                       static_cast<double>(clip->sampleRate()) / static_cast<double>(deviceRate_)
                 : 0.0;
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::setPlayerVolume(float volume) {
    player_.store(std::clamp(volume, 0.0f, 1.0f));
}

void SdlAudioOutput::callback(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    // SDL counts bytes over all channels: 8192 bytes of stereo floats are 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float)) / output->channels_;
    output->mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioOutput::mix(float* out, int frames) {
    // Headroom for a few overlapping sounds before the clamp has to act.
    const float gain = 0.6f * master_.load() * player_.load();
    for (int i = 0; i < frames; ++i) {
        float sum = 0.0f;
        for (Loop& l : loops_) {
            // A muted loop does not advance, so it resumes where it fell silent.
            if (l.samples == nullptr || l.volume <= 0.0f) {
                continue;
            }
            sum += l.volume * l.samples[static_cast<std::size_t>(l.position)];
            l.position += l.step;
            // Subtracting the length keeps the fractional position, so the wrap does not shift the
            // pitch; it repeats because a step can exceed a very short clip.
            while (l.position >= l.length) {
                l.position -= l.length;
            }
        }
        for (Voice& v : voices_) {
            if (v.samples == nullptr) {
                continue;
            }
            sum += v.samples[static_cast<std::size_t>(v.position)];
            v.position += v.step;
            // Clearing the voice frees it for the next play and stops reads past the clip's end.
            if (v.position >= v.length) {
                v = Voice{};
            }
        }
        // Two full-scale sounds at full volume sum to 2.0, become 1.2 after the gain and are cut
        // to 1.0.
        const float sample = std::clamp(sum * gain, -1.0f, 1.0f);
        for (int c = 0; c < channels_; ++c) {
            out[i * channels_ + c] = sample;
        }
    }
}

}  // namespace ws::desktop
