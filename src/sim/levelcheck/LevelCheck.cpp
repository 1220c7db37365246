/*
 * Flies the levels, judges each flight and prints a table of rows, a summary and an exit code.
 * run() first makes sure of the plot folder, then has check() handle one level at a time, in
 * forked children where the platform offers them and in this process otherwise. check() flies the
 * level, asks fault() for the first reason to fail it and packs row, error text and fault count
 * into an Outcome. A child sends its Outcome to the parent as text through a pipe, and only the
 * parent writes to the output streams and adds up the faults.
 */
#include "sim/levelcheck/LevelCheck.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <thread>

#if __has_include(<sys/wait.h>) && __has_include(<unistd.h>)
#include <sys/wait.h>
#include <unistd.h>
// Without both headers this stays undefined, and run() flies the levels one after another in its
// own process.
#define WINDSOCK_FORKED_LEVELS 1
#endif

#include "engine/core/EscapeControls.h"
#include "levels/LevelCourses.h"
#include "scenes/GameSession.h"
#include "shared/LevelNumber.h"
#include "sim/levelcheck/CoursePlot.h"
#include "sim/recording/SessionReplayer.h"

namespace ws::sim {

namespace {

// Two digits keep the files in level order up to 99: level 7 gives level07.svg, level 12 gives
// level12.svg.
std::string plotName(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.svg", level);
    return name;
}

// The state a replay of the flight's recording ends in, without the autopilot.
std::uint64_t replayed(const Recording& recording) {
    SessionReplayer replayer(recording);
    GameSession session(replayer.sessionOptions());
    // A recording that cannot begin gives 0, which check() compares with the flight's end state
    // like any other result.
    if (!replayer.begin(session)) {
        return 0;
    }
    return replayer.playAll(session);
}

std::string joined(const std::vector<std::string>& names) {
    std::string all;
    for (const std::string& name : names) {
        all += (all.empty() ? "" : ", ") + name;
    }
    return all;
}

}  // namespace

// The titles are spaced by hand to stand over the widths in row(), so the two must change
// together.
std::string LevelCheck::header() {
    return "level  countdown  taken   spare  lowest over low zone (top)  waypoints  outcome";
}

std::string LevelCheck::row(const LevelFlightResult& r) {
    // The dash stays when the flight never passed over a low zone; a height of 12.5 under a top of
    // 60 reads "12.5 m (60.0 m)".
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

// The first reason found is the one reported. Completion comes first because spare time means
// little for a flight that did not finish.
std::string LevelCheck::fault(const LevelFlightResult& r, const LevelCheckOptions& options) {
    if (!r.completed()) {
        return "did not complete";
    }
    // Exactly the minimum passes: with 15 s asked for, 15.0 is enough and 14.9 is not.
    if (r.timeToSpare < options.minimumSpare) {
        char text[80];
        std::snprintf(text, sizeof text, "completed with less than %.0f s to spare",
                      static_cast<double>(options.minimumSpare));
        return text;
    }
    if (!r.promptsLeft.empty()) {
        return "prompts left on screen: " + joined(r.promptsLeft);
    }
    return {};
}

LevelCheck::Outcome LevelCheck::check(int level, const LevelCheckOptions& options) {
    LevelFlightOptions flight;
    flight.frameSeconds = options.frameSeconds;
    flight.keepPath = options.plotDirectory.has_value();
    flight.record = options.replay;
    Outcome o;
    LevelFlightResult r = LevelFlight::fly(level, flight);
    std::string why = fault(r, options);
    // The replay runs only for a flight with no fault so far, and only when there is a recording:
    // fly() leaves it out if the level never got going.
    if (why.empty() && r.recording && replayed(*r.recording) != r.endState) {
        why = "its recorded flight, replayed without the autopilot, ended differently";
    }
    if (why.empty()) {
        // A take-off flown by hand climbs more steeply than the autopilot's: its prompts must
        // clear too.
        const LevelFlightResult hand = LevelFlight::handTakeOff(level, flight);
        if (!hand.promptsLeft.empty()) {
            why = "a take-off by hand leaves prompts on screen: " + joined(hand.promptsLeft);
        }
    }
    // The end state of the recorded flight, so two builds of the runner can be compared.
    char endState[40] = "";
    if (r.recording) {
        // The cast matches %llx on platforms where a 64-bit integer is an unsigned long.
        std::snprintf(endState, sizeof endState, "  end-state %016llx",
                      static_cast<unsigned long long>(r.endState));
    }
    o.out = row(r) + endState + (why.empty() ? "" : "   <- " + why) + "\n";
    o.faults = why.empty() ? 0 : 1;
    // A failed flight is drawn too. A picture that cannot be written adds a fault of its own to
    // that of the flight.
    if (options.plotDirectory) {
        const std::filesystem::path file =
            std::filesystem::path(*options.plotDirectory) / plotName(level);
        std::ofstream svg(file);
        svg << CoursePlot::svg(levelCourse(level), r.path);
        // A stream that failed to open stays failed, so this one test catches that as well as a
        // failed write.
        if (!svg) {
            o.err = "windsock-sim: error: cannot write " + escapeControls(file.string()) + "\n";
            ++o.faults;
        }
    }
    return o;
}

namespace {

#ifdef WINDSOCK_FORKED_LEVELS

// One level checked in a child process of its own; its engine, statics and object table are
// the child's, so levels cannot reach each other. The row comes back through a pipe.
class LevelChild {
  public:
    // False when no child could be started; the level is then checked here instead.
    bool start(int level, const LevelCheckOptions& options) {
        int fds[2];
        if (pipe(fds) != 0) {
            return false;
        }
        pid_ = fork();
        if (pid_ < 0) {
            close(fds[0]);
            close(fds[1]);
            return false;
        }
        if (pid_ == 0) {
            close(fds[0]);
            const LevelCheck::Outcome o = LevelCheck::check(level, options);
            // The fault count, then the row, then any error text after a NUL.
            const std::string message = std::to_string(o.faults) + "\n" + o.out + '\0' + o.err;
            bool written = true;
            // write() may take only part of the message, so the loop goes on from `at` until all
            // is sent or a call fails.
            for (std::size_t at = 0; at < message.size() && written;) {
                const ssize_t n = write(fds[1], message.data() + at, message.size() - at);
                written = n > 0;
                at += written ? static_cast<std::size_t>(n) : 0;
            }
            // _Exit skips static destructors and the stream buffers copied from the parent, whose
            // text would otherwise be printed twice. The status tells finish() whether the whole
            // message was sent.
            std::_Exit(written ? 0 : 1);
        }
        // The parent must give up its write end before the next fork: finish() sees the end of the
        // message only when no process holds that end open.
        close(fds[1]);
        fd_ = fds[0];
        return true;
    }

    // Waits for the child; a child that died or wrote nothing counts as a failed level.
    LevelCheck::Outcome finish(int level) {
        std::string message;
        char buffer[4096];
        // Reading comes before waitpid() because a child with more to say than the pipe holds
        // blocks in write() until someone reads; waiting first could hang both.
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) != 0;) {
            if (n < 0) {
                break;
            }
            message.append(buffer, static_cast<std::size_t>(n));
        }
        close(fd_);
        int status = 0;
        waitpid(pid_, &status, 0);
        LevelCheck::Outcome o;
        const std::size_t line = message.find('\n');
        const std::size_t nul = message.find('\0');
        // The message counts only if the child exited with 0 and the newline after the fault count
        // comes before the NUL that ends the row.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || line == std::string::npos ||
            nul == std::string::npos || nul < line) {
            char text[100];
            std::snprintf(text, sizeof text,
                          "%5d  the check of this level stopped without a result\n", level);
            o.out = text;
            o.faults = 1;
            return o;
        }
        // atoi stops at the newline, so "1\n" followed by the row gives 1.
        o.faults = std::atoi(message.c_str());
        o.out = message.substr(line + 1, nul - line - 1);
        o.err = message.substr(nul + 1);
        return o;
    }

  private:
    // Both are set by a successful start(). finish() must then be called once, as it closes the
    // pipe and reaps the child.
    pid_t pid_ = -1;
    int fd_ = -1;
};

#endif

}  // namespace

int LevelCheck::run(const LevelCheckOptions& options, std::ostream& out, std::ostream& err) {
    const auto began = std::chrono::steady_clock::now();
    if (options.plotDirectory) {
        std::error_code ec;
        std::filesystem::create_directories(*options.plotDirectory, ec);
        std::string why = ec ? ec.message() : "";
        // An existing folder is no error for create_directories, so what is there is tested next:
        // first that it is a folder, then that it can be written to.
        if (!ec && !std::filesystem::is_directory(*options.plotDirectory, ec)) {
            why = "not a folder";
        } else if (!ec && ::access(options.plotDirectory->c_str(), W_OK) != 0) {
            why = "not writable";
        }
        if (!why.empty()) {
            err << "windsock-sim: error: "
                << escapeControls("--plot: cannot make the folder " + *options.plotDirectory +
                                  ": " + why)
                << "\n";
            return kBadOption;
        }
    }
    out << header() << "\n";
    // Shows the header while the first levels are still flying.
    out.flush();
    int faults = 0;
    auto report = [&](const Outcome& o) {
        out << o.out;
        err << o.err;
        faults += o.faults;
    };
#ifdef WINDSOCK_FORKED_LEVELS
    // The levels are independent, so they fly side by side, as many at once as there are
    // cores; rows are printed as each level's turn comes, so the table reads in level order.
    err.flush();
    // hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into 1.
    const int width = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 32u));
    std::deque<std::pair<int, LevelChild>> flying;
    int next = levels::kFirst;
    while (next <= levels::kLast || !flying.empty()) {
        while (next <= levels::kLast && static_cast<int>(flying.size()) < width) {
            LevelChild child;
            // `next` has not moved, so the same level is tried again once a running child has
            // finished.
            if (!child.start(next, options)) {
                break;
            }
            // Copies the pid and descriptor. LevelChild has no destructor, so the local one closes
            // nothing when it goes.
            flying.emplace_back(next++, child);
        }
        if (flying.empty()) {
            report(check(next++, options));  // no child could start: check it here
            continue;
        }
        // Waits for the oldest child even if a later one is done, which keeps the rows in order.
        // With a width of 4, the fifth level starts once the first has reported.
        report(flying.front().second.finish(flying.front().first));
        flying.pop_front();
    }
#else
    for (int level = levels::kFirst; level <= levels::kLast; ++level) {
        report(check(level, options));
    }
#endif
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    char summary[120];
    std::snprintf(summary, sizeof summary, "levels: %d flown, %d failed the check (%.2f s)\n",
                  levels::kCount, faults, wall);
    out << summary;
    return faults == 0 ? kAllFlown : kSomeFailed;
}

}  // namespace ws::sim
