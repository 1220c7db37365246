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
    // A --plot that is not a folder that can be made and written to: nothing is flown.
    static constexpr int kBadOption = 2;

    // Levels are checked in parallel where the platform allows; rows print in level order.
    static int run(const LevelCheckOptions& options, std::ostream& out, std::ostream& err);

    // What the check of one level prints and how many faults it found.
    struct Outcome {
        std::string out;
        std::string err;
        int faults = 0;
    };
    static Outcome check(int level, const LevelCheckOptions& options);

    static std::string header();
    static std::string row(const LevelFlightResult& result);
    // Empty when the flight passes the check, else why it does not.
    static std::string fault(const LevelFlightResult& result, const LevelCheckOptions& options);
};

}  // namespace ws::sim
