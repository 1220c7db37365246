#pragma once

#include <string>
#include <string_view>

#include "frontend/controls/KeyNames.h"
#include "frontend/controls/PlayerSettings.h"

namespace ws::frontend {

/// What to press for what the game asks, in the words of the device in use, worked out once from
/// the player's bindings: the hint that follows each of the game's prompts ("hold S or Down"),
/// and the lines of the briefing's controls card. The game's own prompt texts stay as they are;
/// a hint is only said after them.
class ControlHints {
  public:
    enum class Device { Keyboard, Controller, Touch };

    /// No hints at all, until the front end says what the player holds.
    ControlHints() = default;
    /// `names`: what the front end calls its keys and buttons. `rotateSpeed`: the speed the
    /// take-off pull is cued at, m/s (none when not above 0).
    ControlHints(const PlayerSettings& settings, const KeyNames& names, Device device,
                 float rotateSpeed);

    Device device() const { return device_; }
    /// The hint after the prompt shown by the scene object `prompt`, or empty when it asks
    /// nothing of the hands.
    std::string_view forPrompt(std::string_view prompt) const;
    /// The briefing card: one short line per control, "Pitch: S / W, Down / Up".
    static constexpr int kCardLines = 8;
    std::string_view cardLine(int line) const { return card_[static_cast<std::size_t>(line)]; }

  private:
    enum Hint { TiltBack, ThrottleUp, Lever, SlowDown, Brake, Waypoints, LowAltitude, Count };

    Device device_ = Device::Keyboard;
    std::string hints_[Count];
    std::string card_[kCardLines];
};

}  // namespace ws::frontend
