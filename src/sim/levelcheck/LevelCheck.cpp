#include "sim/levelcheck/LevelCheck.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "scenes/GameSession.h"
#include "scenes/levels/LevelCourses.h"
#include "shared/LevelNumber.h"
#include "sim/levelcheck/CoursePlot.h"
#include "sim/recording/SessionReplayer.h"

namespace ws::sim {

namespace {

std::string plotName(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.svg", level);
    return name;
}

// The state a replay of the flight's recording ends in, without the autopilot.
std::uint64_t replayed(const Recording& recording) {
    SessionReplayer replayer(recording);
    GameSession session(replayer.sessionOptions());
    if (!replayer.begin(session)) {
        return 0;
    }
    return replayer.playAll(session);
}

}  // namespace

std::string LevelCheck::header() {
    return "level  countdown  taken   spare  lowest over low zone (top)  waypoints  outcome";
}

std::string LevelCheck::row(const LevelFlightResult& r) {
    char low[40] = "-";
    if (r.lowestOverLowZone) {
        std::snprintf(low, sizeof low, "%.1f m (%.1f m)", static_cast<double>(*r.lowestOverLowZone),
                      static_cast<double>(r.lowZoneTop));
    }
    char line[200];
    std::snprintf(line, sizeof line, "%5d  %7.1f s %6.1f s %6.1f s  %-26s  %4d/%-4d  %s", r.level,
                  static_cast<double>(r.countdown), static_cast<double>(r.timeTaken),
                  static_cast<double>(r.timeToSpare), low, r.waypointsHit, r.waypointCount,
                  LevelFlightResult::outcomeName(r.outcome).c_str());
    return line;
}

std::string LevelCheck::fault(const LevelFlightResult& r, const LevelCheckOptions& options) {
    if (!r.completed()) {
        return "did not complete";
    }
    if (r.timeToSpare < options.minimumSpare) {
        char text[80];
        std::snprintf(text, sizeof text, "completed with less than %.0f s to spare",
                      static_cast<double>(options.minimumSpare));
        return text;
    }
    return {};
}

int LevelCheck::run(const LevelCheckOptions& options, std::ostream& out, std::ostream& err) {
    const auto began = std::chrono::steady_clock::now();
    if (options.plotDirectory) {
        std::error_code ec;
        std::filesystem::create_directories(*options.plotDirectory, ec);
        if (ec) {
            err << "windsock-sim: error: cannot create the plot directory "
                << *options.plotDirectory << ": " << ec.message() << "\n";
            return kSomeFailed;
        }
    }
    out << header() << "\n";
    int faults = 0;
    LevelFlightOptions flight;
    flight.frameSeconds = options.frameSeconds;
    flight.keepPath = options.plotDirectory.has_value();
    flight.record = options.replay;
    for (int level = levels::kFirst; level <= levels::kLast; ++level) {
        LevelFlightResult r = LevelFlight::fly(level, flight);
        std::string why = fault(r, options);
        if (why.empty() && r.recording && replayed(*r.recording) != r.endState) {
            why = "its recorded flight, replayed without the autopilot, ended differently";
        }
        out << row(r) << (why.empty() ? "" : "   <- " + why) << "\n";
        faults += why.empty() ? 0 : 1;
        if (options.plotDirectory) {
            const std::filesystem::path file =
                std::filesystem::path(*options.plotDirectory) / plotName(level);
            std::ofstream svg(file);
            svg << CoursePlot::svg(levelCourse(level), r.path);
            if (!svg) {
                err << "windsock-sim: error: cannot write " << file.string() << "\n";
                ++faults;
            }
        }
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    char summary[120];
    std::snprintf(summary, sizeof summary, "levels: %d flown, %d failed the check (%.2f s)\n",
                  levels::kCount, faults, wall);
    out << summary;
    return faults == 0 ? kAllFlown : kSomeFailed;
}

}  // namespace ws::sim
