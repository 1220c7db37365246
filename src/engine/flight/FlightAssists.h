#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace ws {

// Which of the pilot's helpers are switched on. A fresh install flies with all of them; with none
// the aircraft answers the stick exactly as its flight model does.
struct FlightAssists {
    // Keys that ramp the stick in with the time they are held and let it back out smoothly, rather
    // than throwing it fully over and back.
    bool keyRamp = true;
    // Stick centred in the air: the wings come back level and the climb, descent or level flight
    // the pilot left it in is held; a rolled stick asks for a bank rather than a roll rate.
    bool levelHold = true;
    // The speed flown when the stick came back to centre is held: by the elevator's trim, or by
    // easing the held climb when the level hold is on too.
    bool speedTrim = true;

    enum class Name { KeyRamp, LevelHold, SpeedTrim };
    static constexpr std::array<Name, 3> kNames{Name::KeyRamp, Name::LevelHold, Name::SpeedTrim};

    static constexpr FlightAssists none() { return {false, false, false}; }

    // The word scripts, recordings and the settings store know each by: "ramp", "level", "trim".
    static std::string_view word(Name name);
    static std::optional<Name> named(std::string_view word);
    bool& operator[](Name name);
    bool operator[](Name name) const;
    bool any() const { return keyRamp || levelHold || speedTrim; }

    // The words of those switched on, joined by "+", or "none": "ramp+level+trim".
    std::string text() const;
    static std::optional<FlightAssists> fromText(std::string_view text);

    bool operator==(const FlightAssists&) const = default;
};

}  // namespace ws
