/*
 * Gathers the starting conditions of a run into a Recording, and plays a recording file back to
 * compare end states. replay() loads the file, builds a session from its options, begins it, plays
 * all frames and turns the outcome into an exit code.
 */
#include "sim/recording/RecordedRun.h"

#include <cstdio>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/EscapeControls.h"
#include "progress/Levelsslection.h"
#include "scenes/GameSession.h"
#include "shared/PrefKeys.h"
#include "shared/SceneNames.h"
#include "sim/SimOptions.h"
#include "sim/recording/RecordingError.h"
#include "sim/recording/RecordingFile.h"
#include "sim/recording/SessionReplayer.h"

namespace ws::sim {

namespace {

// Pads to 16 digits, so 255 gives 00000000000000ff and two states line up when compared by eye.
// The buffer has room for those digits and the terminating zero.
std::string hex(std::uint64_t v) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

}  // namespace

Recording RecordedRun::startOf(const SimOptions& options, GameSession& session) {
    Engine& engine = session.engine();
    Recording r;
    r.scene = options.scene.empty() ? std::string(scenes::kSplash) : options.scene;
    // This is static state that play can change, so startOf() has to run before the first frame.
    r.levelSelected = Levelsslection::LevelSelected;
    r.adMode = options.adMode;
    r.loadFrames = options.loadFrames;
    r.date = options.date;
    // The runner flies as a fresh install does, its assists on.
    r.assists = FlightAssists{};
    // A store file may already hold progress; the replay starts from the same.
    for (std::string_view key : {prefkeys::kUnlocked, prefkeys::kSound, prefkeys::kGameCentreDay}) {
        // A key that isn't stored is left out rather than given a default, so the recording tells
        // unset from set.
        if (std::optional<PreferenceValue> v = engine.prefs().find(key)) {
            r.prefs.emplace_back(std::string(key), *v);
        }
    }
    return r;
}

int RecordedRun::replay(const std::string& path, std::ostream& out, std::ostream& err,
                        const std::optional<std::string>& logPath) {
    try {
        SessionReplayer replayer(RecordingFile::load(path));
        GameSession session(replayer.sessionOptions());
        // Opened before begin(), so the log file is in place when the scene loads.
        if (logPath && !session.engine().log().openFile(*logPath)) {
            err << "windsock-sim: error: cannot write the log file " << escapeControls(*logPath)
                << "\n";
            return 2;
        }
        if (!replayer.begin(session)) {
            err << "windsock-sim: error: "
                << escapeControls(path + ": scene \"" + replayer.recording().scene +
                                  "\" could not be loaded")
                << "\n";
            return 2;
        }
        const std::uint64_t end = replayer.playAll(session);
        out << "replayed " << replayer.recording().frames.size() << " frames, end state "
            << hex(end);
        // A recording without an end state counts as success, since there is nothing to contradict
        // the replay.
        const std::optional<std::uint64_t>& recorded = replayer.recording().endState;
        if (!recorded) {
            out << " (the recording holds none to compare)\n";
            return 0;
        }
        if (*recorded != end) {
            out << ", but the recording ended in " << hex(*recorded) << "\n";
            return 1;
        }
        out << ", as recorded\n";
        // Only RecordingError becomes exit code 2 here; other exceptions pass on to the caller.
        return 0;
    } catch (const RecordingError& e) {
        err << "windsock-sim: error: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace ws::sim
