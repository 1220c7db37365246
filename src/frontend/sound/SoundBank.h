#pragma once

namespace ws {
class AudioLibrary;
}

namespace ws::frontend {

/// Makes the game's sounds in code, so the desktop build ships no sound files: an engine drone,
/// the airport's ambience with a public-address chime, a prompt chime, a crash, typewriter keys
/// and the course's take-off, waypoint and slow-down cues. Each is registered under the name the
/// scenes ask the audio library for, with the length they expect, before any scene loads.
class SoundBank {
  public:
    static constexpr int kSampleRate = 22050;

    /// Adds every clip the library does not hold yet; returns how many were added.
    static int registerAll(AudioLibrary& library);
};

}  // namespace ws::frontend
