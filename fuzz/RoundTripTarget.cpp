/*
 * Plays a script in a live session while recording it, writes the recording to memory, reads it
 * back and replays it in a second session. The two sessions must end with equal state values; a
 * mismatch, a scene that does not load again or a refused recording aborts the process. Input that
 * does not parse, or whose scene is unknown or does not start, is dropped quietly before anything
 * is compared.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "FuzzTargets.h"
#include "engine/core/Engine.h"
#include "progress/Levelsslection.h"
#include "scenes/GameSession.h"
#include "sim/ScenarioRunner.h"
#include "sim/SimOptions.h"
#include "sim/recording/RecordedRun.h"
#include "sim/recording/RecordingError.h"
#include "sim/recording/RecordingFile.h"
#include "sim/recording/SessionRecorder.h"
#include "sim/recording/SessionReplayer.h"
#include "sim/recording/StateHash.h"
#include "sim/script/ScriptParser.h"

namespace ws::fuzz {
namespace {

// Game time one input plays; longer runs, waits and frame counts are cut to it, so a scenario
// seed plays its opening rather than nothing.
constexpr double kMaxPlayedSeconds = 5.0;
constexpr double kFrameSeconds = 1.0 / 60.0;

// The scene a script starts in, as its "# args:" header names it for the test suite.
std::string sceneOf(std::string_view text) {
    const std::string_view header = "# args:";
    const std::string_view flag = "--scene ";
    std::size_t at = 0;
    // Only the unbroken run of header lines at the very top is searched, and the first one holding
    // the flag wins: "# args: --scene level1 --x" gives "level1". A last line without a newline
    // puts the position past the end, which stops the loop.
    while (at < text.size() && text.substr(at, header.size()) == header) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        if (const std::size_t f = line.find(flag); f != std::string_view::npos) {
            const std::string_view rest = line.substr(f + flag.size());
            return std::string(rest.substr(0, rest.find(' ')));
        }
        at = end + 1;
    }
    return {};
}

// Spends one time budget across the commands in order. With 5 seconds, a run of 3 followed by a
// run of 4 becomes 3 and 2, and a frame count after them becomes 0. Commands of other kinds are
// neither cut nor charged.
void cutToTime(sim::Script& script) {
    double left = kMaxPlayedSeconds;
    for (sim::Command& c : script.commands) {
        switch (c.kind) {
            case sim::CommandKind::Run:
            case sim::CommandKind::Until:
                c.number = std::min(c.number, left);
                left -= c.number;
                break;
            case sim::CommandKind::Frames:
                // Rounded down so the count stays whole and fits in the time left.
                c.number = std::min(c.number, std::floor(left / kFrameSeconds));
                left -= c.number * kFrameSeconds;
                break;
            default:
                break;
        }
    }
}

[[noreturn]] void fault(const std::string& what, const std::string& recording) {
    std::fprintf(stderr, "round trip: %s\n--- the recording ---\n%s--- end ---\n", what.c_str(),
                 recording.c_str());
    std::abort();
}

}  // namespace

void recordAndReplay(std::string_view bytes) {
    sim::ScriptParser::Result parsed =
        sim::ScriptParser::parse(WINDSOCK_SCENARIO_DIR "/fuzz.scn", bytes);
    if (!parsed.errors.empty()) {
        return;
    }
    cutToTime(parsed.script);

    sim::SimOptions options;
    options.scene = sceneOf(bytes);
    // A fixed date keeps the outcome of an input independent of the day it is run.
    options.date = std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{3},
                                               std::chrono::day{5}};
    // This static value outlives a session, so without the reset an earlier input could change how
    // this one plays.
    Levelsslection::LevelSelected = 0;
    GameSession live;
    if (!options.scene.empty() && !live.engine().catalogue().contains(options.scene)) {
        return;
    }
    live.engine().device().setDate(*options.date);
    // Created after the date is set and before the scene starts, so the recorded start precedes
    // any play.
    sim::SessionRecorder recorder(sim::RecordedRun::startOf(options, live));
    if (!live.start(options.scene)) {
        return;
    }
    sim::RunSettings settings;
    settings.frameSeconds = kFrameSeconds;
    settings.quiet = true;
    std::ostringstream out;
    std::ostringstream err;
    sim::ScenarioRunner::play(live, parsed.script, settings, out, err, &recorder);
    const sim::Recording recorded = recorder.finish(live.engine());

    std::stringstream file;
    sim::RecordingFile::write(file, recorded);
    // Copied before the reader consumes the stream, so a fault can still print the whole
    // recording.
    const std::string text = file.str();
    try {
        sim::SessionReplayer replayer(sim::RecordingFile::read(file, "roundtrip.rec"));
        GameSession again(replayer.sessionOptions());
        if (!replayer.begin(again)) {
            fault("the recorded scene does not load again", text);
        }
        const std::uint64_t end = replayer.playAll(again);
        if (end != *recorded.endState) {
            fault("the replay ends in another state than the run", text);
        }
    } catch (const sim::RecordingError& e) {
        // Reading, beginning and playing can all end here. A refusal is a fault in this case,
        // because the recording was written by the code above rather than taken from the input.
        fault(std::string("the replay refuses the recording: ") + e.what(), text);
    }
}

}  // namespace ws::fuzz
