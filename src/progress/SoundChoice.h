#pragma once

#include <string_view>

namespace ws {

class PreferenceStore;

// The player's saved sound choice, read the same way by the sound switch and by the level
// controller's handlers that give the sound back.
class SoundChoice {
  public:
    static constexpr std::string_view kMuted = "muted";
    static constexpr std::string_view kEnabled = "enabled";

    // The master volume the stored choice asks for: silent only after the player muted.
    static float storedVolume(PreferenceStore& prefs);
};

}  // namespace ws
