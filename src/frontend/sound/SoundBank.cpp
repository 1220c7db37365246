/*
 * Synthesises the game's clips as mono sample arrays from sines, sawtooths and filtered noise.
 * registerAll() walks a table of recipes, calls the maker of each clip that is not in the library
 * yet, softens its edges and hands it over. The makers share no state: each that needs noise
 * starts its own generator from the same seed, so the result does not depend on the order of the
 * table.
 */
#include "frontend/sound/SoundBank.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string_view>
#include <vector>

#include "engine/audio/AudioLibrary.h"

namespace ws::frontend {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

/// A small deterministic noise source, so every run sounds the same.
class Noise {
  public:
    float next() {
        // The unsigned arithmetic wraps by design. The top 24 bits fit a float exactly, and the
        // result lies from -1 up to but not including 1.
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

  private:
    std::uint32_t state_ = 0x2545f491u;
};

std::vector<float> blank(float seconds) {
    // The fraction is dropped: 0.35 s gives 7717 samples.
    return std::vector<float>(static_cast<std::size_t>(seconds * SoundBank::kSampleRate), 0.0f);
}

float timeOf(std::size_t i) {
    return static_cast<float>(i) / static_cast<float>(SoundBank::kSampleRate);
}

/// Fades the first and last few milliseconds so no clip starts or ends with a click.
void softenEdges(std::vector<float>& s) {
    // The ramp is 22050 / 200 = 110 samples, about 5 ms. Half the clip is the limit, so the two
    // fades never overlap and an empty clip is left alone.
    const std::size_t ramp = std::min<std::size_t>(s.size() / 2, SoundBank::kSampleRate / 200);
    for (std::size_t i = 0; i < ramp; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(ramp);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

/// Adds a decaying bell-like tone starting at `start`.
void bell(std::vector<float>& s, float start, float frequency, float decay, float level) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i) - start;
        if (t < 0.0f) {
            continue;
        }
        const float env = level * std::exp(-t / decay);
        // Adds to what is there, so bells can ring over one another and over a background. The
        // overtone can lift the peak towards 1.3 times the level.
        s[i] += env *
                (std::sin(kTwoPi * frequency * t) + 0.3f * std::sin(kTwoPi * 2.0f * frequency * t));
    }
}

std::vector<float> engineDrone(float seconds) {
    std::vector<float> s = blank(seconds);
    Noise noise;
    float rumble = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        // Propeller beat over a low buzz; the whole number of beats lets the clip repeat cleanly.
        const float beat = 0.6f + 0.4f * std::sin(kTwoPi * 24.0f * t);
        // A sawtooth from -1 to 1. The 24, 95 and 190 Hz parts make 48, 190 and 380 whole cycles
        // in 2 s; another length or frequency should keep these whole for the loop.
        const float buzz = std::fmod(95.0f * t, 1.0f) * 2.0f - 1.0f;
        // A one-pole low-pass: the value moves 8% of the way to each new noise sample. A smaller
        // factor gives a deeper, quieter sound.
        rumble += 0.08f * (noise.next() - rumble);
        s[i] = 0.35f * beat * (0.6f * buzz + 0.4f * std::sin(kTwoPi * 190.0f * t)) + 0.6f * rumble;
    }
    return s;
}

std::vector<float> airport(float seconds) {
    std::vector<float> s = blank(seconds);
    Noise noise;
    float hum = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        hum += 0.02f * (noise.next() - hum);
        s[i] = 0.8f * hum;
    }
    // The terminal's announcement chime, three falling notes.
    bell(s, 0.2f, 784.0f, 0.5f, 0.25f);
    bell(s, 0.6f, 659.0f, 0.5f, 0.25f);
    bell(s, 1.0f, 523.0f, 0.7f, 0.25f);
    return s;
}

std::vector<float> chime(float seconds, float first, float second) {
    std::vector<float> s = blank(seconds);
    bell(s, 0.0f, first, 0.25f, 0.35f);
    // The second note enters a quarter of the way in. In a 1 s clip the first has by then faded to
    // about 37%, so the two overlap.
    bell(s, seconds * 0.25f, second, 0.35f, 0.35f);
    return s;
}

std::vector<float> crash(float seconds) {
    std::vector<float> s = blank(seconds);
    Noise noise;
    float low = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        low += 0.15f * (noise.next() - low);
        // Because the frequency is multiplied by t again, the pitch heard falls twice as fast as
        // the bracket suggests: 60 - 40t, which is 48 Hz after 0.3 s.
        const float thump = std::sin(kTwoPi * (60.0f - 20.0f * t) * t) * std::exp(-t / 0.3f);
        s[i] = (1.6f * low + 0.3f * noise.next()) * std::exp(-t / (seconds * 0.3f)) + 0.8f * thump;
    }
    return s;
}

std::vector<float> typing(float seconds) {
    std::vector<float> s = blank(seconds);
    Noise noise;
    // A key every ~70 ms with a little jitter, each a short bright click.
    float at = 0.0f;
    while (at < seconds - 0.02f) {
        const auto first = static_cast<std::size_t>(at * SoundBank::kSampleRate);
        // A click lasts 220 samples, about 10 ms, well inside the gap of 60 to 80 ms to the next.
        // The second condition guards the end of the clip.
        for (std::size_t k = 0; k < SoundBank::kSampleRate / 100 && first + k < s.size(); ++k) {
            const float t = timeOf(k);
            s[first + k] += 0.5f * noise.next() * std::exp(-t / 0.002f) +
                            0.2f * std::sin(kTwoPi * 2400.0f * t) * std::exp(-t / 0.004f);
        }
        // Takes its jitter from the same noise as the clicks, so the rhythm is the same on each
        // run.
        at += 0.06f + 0.02f * (noise.next() + 1.0f) * 0.5f;
    }
    return s;
}

std::vector<float> takeoffWhoosh(float seconds) {
    std::vector<float> s = blank(seconds);
    Noise noise;
    float air = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        const float rise = t / seconds;
        // The filter opens from 0.03 to 0.23 over the clip, so the air grows brighter as well as
        // louder.
        air += (0.03f + 0.2f * rise) * (noise.next() - air);
        // The air swells and dies away within the clip, while the tone grows to the end. Its heard
        // pitch climbs from 120 to 440 Hz, since the sweep's rate counts twice.
        s[i] = 0.9f * air * std::sin(std::numbers::pi_v<float> * rise) +
               0.2f * std::sin(kTwoPi * (120.0f + 160.0f * rise) * t) * rise;
    }
    return s;
}

std::vector<float> wind(float seconds) {
    std::vector<float> s = blank(seconds);
    Noise noise;
    float low = 0.0f;
    float band = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        // Filtered noise whose gusts swell twice over the clip, so the loop breathes.
        low += 0.05f * (noise.next() - low);
        band += 0.3f * (noise.next() - band);
        // Two whole swells, between 0.4 and 1, bring the gust back to its starting level where the
        // loop repeats.
        const float gust = 0.7f + 0.3f * std::sin(kTwoPi * 2.0f * t / seconds);
        s[i] = gust * (1.4f * low + 0.25f * band);
    }
    return s;
}

std::vector<float> stallHorn(float seconds) {
    std::vector<float> s = blank(seconds);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        // A reedy two-tone buzz, the cockpit's warning horn.
        const float a = std::fmod(440.0f * t, 1.0f) * 2.0f - 1.0f;
        const float b = std::fmod(554.0f * t, 1.0f) * 2.0f - 1.0f;
        // In half a second the tones complete 220 and 277 cycles, so both end where they began.
        // Their sum stays within 0.44 either way.
        s[i] = 0.22f * (a + b);
    }
    return s;
}

std::vector<float> thump(float seconds) {
    std::vector<float> s = blank(seconds);
    Noise noise;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        // The heard pitch drops as 70 - 60t, from 70 Hz to about 49 Hz at 0.35 s, by when the
        // sound has faded to little over 1%.
        s[i] = (0.9f * std::sin(kTwoPi * (70.0f - 30.0f * t) * t) + 0.25f * noise.next()) *
               std::exp(-t / 0.08f);
    }
    return s;
}

std::vector<float> squeal(float seconds) {
    std::vector<float> s = blank(seconds);
    Noise noise;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = timeOf(i);
        // The heard pitch slides from 1800 to 800 Hz, twice the fall written here, because the
        // phase multiplies this value by t.
        const float pitch = 1800.0f - 500.0f * t / seconds;
        s[i] = (0.3f * std::sin(kTwoPi * pitch * t) + 0.1f * noise.next()) *
               std::exp(-t / (seconds * 0.4f));
    }
    return s;
}

// A plain function pointer, so a lambda in the table may not capture anything; the chimes use
// lambdas to fix their two notes.
struct Recipe {
    std::string_view name;
    float seconds;
    std::vector<float> (*make)(float);
};

// The names are lookup keys. FlightSound asks for engine, wind, stallhorn, thump and squeal, and a
// name changed here must be changed there too.
const Recipe kRecipes[] = {
    {"engine", 2.0f, &engineDrone},
    {"airport", 4.0f, &airport},
    {"chime", 1.0f, [](float s) { return chime(s, 880.0f, 1175.0f); }},
    {"waypoint", 1.0f, [](float s) { return chime(s, 1047.0f, 1568.0f); }},
    {"slowdown", 2.0f, [](float s) { return chime(s, 659.0f, 440.0f); }},
    {"crash", 2.5f, &crash},
    {"typing", 1.0f, &typing},
    {"takeoff", 3.0f, &takeoffWhoosh},
    {"wind", 2.0f, &wind},
    {"stallhorn", 0.5f, &stallHorn},
    {"thump", 0.35f, &thump},
    {"squeal", 0.6f, &squeal},
};

}  // namespace

int SoundBank::registerAll(AudioLibrary& library) {
    int added = 0;
    for (const Recipe& recipe : kRecipes) {
        // Checked before making the samples, so a clip already held is kept and costs no
        // synthesis.
        if (library.find(recipe.name) != nullptr) {
            continue;
        }
        std::vector<float> samples = recipe.make(recipe.seconds);
        softenEdges(samples);
        library.add(
            std::make_unique<AudioClip>(std::string(recipe.name), std::move(samples), kSampleRate));
        ++added;
    }
    return added;
}

}  // namespace ws::frontend
