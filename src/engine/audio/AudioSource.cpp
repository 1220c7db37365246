/*
 * Tracks playback on the game clock: play() stores when the clip will end and isPlaying() compares
 * that with the present, so the answer holds even without an audio output.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"

namespace ws {

void AudioSource::play() {
    ++plays_;
    if (!clip) {
        return;
    }
    Engine& e = engine();
    endsAt_ = e.clock().gameTime() + static_cast<double>(clip->seconds());
    if (e.audioOutput()) {
        e.audioOutput()->play(*clip, static_cast<int>(handle().index), e.masterVolume());
    }
}

void AudioSource::stop() {
    // Game time starts at 0 and never runs backwards, so -1 makes isPlaying() false at once.
    endsAt_ = -1.0;
    if (engine().audioOutput()) {
        engine().audioOutput()->stop(static_cast<int>(handle().index));
    }
}

bool AudioSource::isPlaying() const {
    return endsAt_ > engine().clock().gameTime();
}

void AudioSource::reflect(Reflect<AudioSource>& r) {
    r.field("clip", &AudioSource::clip).field("plays", &AudioSource::plays_);
}

}  // namespace ws
