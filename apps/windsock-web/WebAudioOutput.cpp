/*
 * Hands the game's clips to the page's Web Audio objects through small JavaScript functions. A
 * clip's address is its key: the first use copies its samples into an audio buffer that later
 * plays and loops share, so a clip has to stay in place and unchanged once used. One-shot sounds
 * are tracked by source id and loops by index. The C++ side filters out unplayable clips and
 * repeated loop settings before crossing into JavaScript.
 */
#include "WebAudioOutput.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace ws::web {
namespace {

// The page's script (index.html) keeps the context in windsockAudio once a gesture opened it.
// clang-format off
EM_JS(void, audioPlay,
      (std::uintptr_t clip, const float* samples, int count, int rate, int source), {
    const audio = window.windsockAudio;
    if (!audio || !audio.context) return;
    let buffer = audio.buffers.get(clip);
    if (!buffer) {
        buffer = audio.context.createBuffer(1, count, rate);
        // HEAPF32 is indexed in floats, so the byte address is divided by four: address 4096 is
        // element 1024.
        buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
        audio.buffers.set(clip, buffer);
    }
    const old = audio.sources.get(source);
    if (old) {
        // A failing stop must not keep the new sound from starting.
        try { old.stop(); } catch (e) {}
    }
    const node = audio.context.createBufferSource();
    node.buffer = buffer;
    node.connect(audio.master);
    node.onended = function() {
        // The ended event of a replaced node arrives after its successor is stored, so the entry
        // is removed only if it still belongs to this node.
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

// The volume is noted on the audio object even while there is no context whose gain could take it.
EM_JS(void, audioVolume, (float volume), {
    const audio = window.windsockAudio;
    if (audio) audio.volume = volume;
    if (audio && audio.context) audio.master.gain.value = volume;
});
// Loop `loop` plays `clip` (0: nothing) round and round; a new clip starts from its beginning.
EM_JS(void, audioLoop,
      (int loop, std::uintptr_t clip, const float* samples, int count, int rate, float volume,
       float pitch), {
    const audio = window.windsockAudio;
    if (!audio || !audio.context) return;
    audio.loops = audio.loops || [];
    let current = audio.loops[loop];
    if (current && current.clip !== clip) {
        try { current.node.stop(); } catch (e) {}
        current.node.disconnect();
        current.gain.disconnect();
        current = audio.loops[loop] = null;
    }
    if (!current && clip) {
        let buffer = audio.buffers.get(clip);
        if (!buffer) {
            buffer = audio.context.createBuffer(1, count, rate);
            buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
            audio.buffers.set(clip, buffer);
        }
        const gain = audio.context.createGain();
        gain.connect(audio.master);
        const node = audio.context.createBufferSource();
        node.buffer = buffer;
        node.loop = true;
        node.connect(gain);
        node.start();
        current = audio.loops[loop] = {clip: clip, node: node, gain: gain};
    }
    if (current) {
        // Applied on each call, so a loop that keeps its clip changes volume and pitch without
        // restarting.
        current.gain.gain.value = volume;
        current.node.playbackRate.value = pitch;
    }
});
// clang-format on

}  // namespace

void WebAudioOutput::setLoop(int loop, const AudioClip* clip, float volume, float pitch) {
    if (loop < 0 || loop >= kLoops) {
        return;
    }
    const bool playable = clip != nullptr && !clip->samples().empty() && clip->sampleRate() > 0;
    // A silent loop is stopped, not played at zero, so it begins again from the clip's start when
    // it becomes audible.
    if (!playable || volume <= 0.0f) {
        clip = nullptr;
    }
    Loop& l = loops_[loop];
    // The flight sets every loop each frame; the browser hears only of changes.
    if (l.clip == clip && std::abs(l.volume - volume) < 0.005f &&
        std::abs(l.pitch - pitch) < 0.005f) {
        return;
    }
    l = {clip, volume, pitch};
    // A null clip goes over as address 0, which stops the loop. Only the values sent are clamped;
    // loops_ keeps the raw ones.
    audioLoop(loop, reinterpret_cast<std::uintptr_t>(clip), clip ? clip->samples().data() : nullptr,
              clip ? static_cast<int>(clip->samples().size()) : 0, clip ? clip->sampleRate() : 0,
              std::clamp(volume, 0.0f, 1.0f), std::clamp(pitch, 0.1f, 4.0f));
}

void WebAudioOutput::play(const AudioClip& clip, int sourceId, float) {
    // The master gain is the engine's volume times the player's, set only by the two setters.
    if (clip.samples().empty() || clip.sampleRate() <= 0) {
        return;  // a clip without samples is a silent placeholder
    }
    audioPlay(reinterpret_cast<std::uintptr_t>(&clip), clip.samples().data(),
              static_cast<int>(clip.samples().size()), clip.sampleRate(), sourceId);
}

void WebAudioOutput::stop(int sourceId) {
    audioStop(sourceId);
}

void WebAudioOutput::setMasterVolume(float volume) {
    master_ = volume;
    // Both setters send the product, so their order does not matter: 0.5 and 0.8 give 0.4 either
    // way.
    audioVolume(master_ * player_);
}

void WebAudioOutput::setPlayerVolume(float volume) {
    player_ = volume;
    audioVolume(master_ * player_);
}

}  // namespace ws::web
