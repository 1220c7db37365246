#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "sim/levelcheck/LevelFlight.h"

namespace ws::sim {

// How strict the playability check is and what it leaves behind.
struct LevelCheckOptions {
    double frameSeconds = 1.0 / 60.0;
    // Seconds of the countdown every level must have left when it completes.
    float minimumSpare = 15.0f;
    // Where to write one picture of each flight (level01.svg ...), when wanted.
    std::optional<std::string> plotDirectory;
    // Also record each flight and replay it without the autopilot, which must end the same.
    bool replay = false;
};

// The playability check: flies every level with the autopilot from a fresh session and prints
// one row per level. A level that does not complete with the time to spare fails the check.
class LevelCheck {
  public:
    static constexpr int kAllFlown = 0;
    static constexpr int kSomeFailed = 1;

    static int run(const LevelCheckOptions& options, std::ostream& out, std::ostream& err);

    static std::string header();
    static std::string row(const LevelFlightResult& result);
    // Empty when the flight passes the check, else why it does not.
    static std::string fault(const LevelFlightResult& result, const LevelCheckOptions& options);
};

}  // namespace ws::sim
