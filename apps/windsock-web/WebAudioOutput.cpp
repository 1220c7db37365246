#include "WebAudioOutput.h"

#include <emscripten/emscripten.h>

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace ws::web {
namespace {

// The page's script (index.html) keeps the context in windsockAudio once a gesture opened it.
// clang-format off
EM_JS(void, audioPlay,
      (std::uintptr_t clip, const float* samples, int count, int rate, int source, float volume), {
    const audio = window.windsockAudio;
    if (!audio || !audio.context) return;
    audio.master.gain.value = volume;
    let buffer = audio.buffers.get(clip);
    if (!buffer) {
        buffer = audio.context.createBuffer(1, count, rate);
        buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
        audio.buffers.set(clip, buffer);
    }
    const old = audio.sources.get(source);
    if (old) {
        try { old.stop(); } catch (e) {}
    }
    const node = audio.context.createBufferSource();
    node.buffer = buffer;
    node.connect(audio.master);
    node.onended = function() {
        if (audio.sources.get(source) == node) audio.sources.delete(source);
    };
    audio.sources.set(source, node);
    node.start();
});

EM_JS(void, audioStop, (int source), {
    const audio = window.windsockAudio;
    if (!audio || !audio.context) return;
    const node = audio.sources.get(source);
    if (node) {
        try { node.stop(); } catch (e) {}
        audio.sources.delete(source);
    }
});

EM_JS(void, audioVolume, (float volume), {
    const audio = window.windsockAudio;
    if (audio) audio.volume = volume;
    if (audio && audio.context) audio.master.gain.value = volume;
});
// clang-format on

}  // namespace

void WebAudioOutput::play(const AudioClip& clip, int sourceId, float volume) {
    if (clip.samples().empty() || clip.sampleRate() <= 0) {
        return;  // a clip without samples is a silent placeholder
    }
    audioPlay(reinterpret_cast<std::uintptr_t>(&clip), clip.samples().data(),
              static_cast<int>(clip.samples().size()), clip.sampleRate(), sourceId, volume);
}

void WebAudioOutput::stop(int sourceId) {
    audioStop(sourceId);
}

void WebAudioOutput::setMasterVolume(float volume) {
    audioVolume(volume);
}

}  // namespace ws::web
