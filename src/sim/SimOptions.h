#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace ws::sim {

// The command line of windsock-sim.
struct SimOptions {
    // The bounds of --dt; recorded frames keep to the same longest frame.
    static constexpr double kMinFrameSeconds = 1e-4;
    static constexpr double kMaxFrameSeconds = 10.0;

    std::optional<std::string> prefsPath;
    int adMode = 1;
    std::optional<std::chrono::year_month_day> date;
    double frameSeconds = 1.0 / 60.0;
    int loadFrames = 1;
    std::string scene;  // empty: the splash scene
    std::optional<std::string> logPath;
    bool quiet = false;
    bool help = false;
    bool version = false;
    std::string script = "-";  // "-" reads standard input

    // Recorded sessions and the playability check of every level.
    std::optional<std::string> recordPath;
    std::optional<std::string> replayPath;
    bool checkLevels = false;
    bool checkReplays = false;
    std::optional<std::string> plotDirectory;

    // Throws std::invalid_argument naming the bad option or value.
    static SimOptions parse(const std::vector<std::string>& args);
    static std::string helpText();
};

}  // namespace ws::sim
