/*
 * Carries a run of the simulator from arguments to exit status. main() deals with help, version,
 * level checks and replays first, then prepares a script run: text, parse, frame bound, session,
 * scene. play() feeds the parsed commands to a CommandRunner and turns its tallies into an
 * Outcome; playText() also ends in play(), on a session the caller owns. Preparation stops at the
 * first failure with kScriptError, before the script's first command. After play(), saves are
 * finished before the recording is written, and either step can replace the status.
 */
#include "sim/ScenarioRunner.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "engine/core/EscapeControls.h"
#include "scenes/GameSession.h"
#include "sim/SimOptions.h"
#include "sim/TextFile.h"
#include "sim/Version.h"
#include "sim/levelcheck/LevelCheck.h"
#include "sim/recording/RecordedRun.h"
#include "sim/recording/RecordingError.h"
#include "sim/recording/RecordingFile.h"
#include "sim/recording/SessionRecorder.h"
#include "sim/script/CommandRunner.h"
#include "sim/script/FrameBound.h"
#include "sim/script/ScriptParser.h"

namespace ws::sim {

namespace {

constexpr const char* kProgram = "windsock-sim";

// Scripts are written by hand; anything this long is the wrong file (or /dev/zero).
constexpr std::size_t kMaxScriptBytes = 16u << 20;

// Reads standard input to its end, or fails once it passes the cap.
TextFile::Result readStandardInput(std::istream& in) {
    std::string text;
    char chunk[1 << 16];
    // A short last chunk makes read() fail, yet gcount() still holds its bytes, so the second test
    // keeps the tail. With 100000 bytes of input the reads give 65536, then 34464 with a failed
    // stream, then 0, which ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        // Checked after each append, so memory stays near the cap even on endless input; exactly
        // 16 MiB still passes.
        if (text.size() > kMaxScriptBytes) {
            return {std::nullopt, TextFile::Problem::TooLong, {}};
        }
    }
    // Plain end of input sets eof and fail but not bad. Without this test a read error would pass
    // a cut-off script on as a whole one.
    if (in.bad()) {
        return {std::nullopt, TextFile::Problem::Unreadable, "read error"};
    }
    return {std::move(text), TextFile::Problem::None, {}};
}

// Reads SCRIPT, or standard input for "-"; an error line names what went wrong.
bool loadScript(const std::string& script, std::istream& in, std::string& text, std::ostream& err) {
    TextFile::Result file =
        script == "-" ? readStandardInput(in) : TextFile::read(script, kMaxScriptBytes);
    const std::string name = script == "-" ? "<stdin>" : escapeControls(script);
    switch (file.problem) {
        case TextFile::Problem::None:
            text = *std::move(file.text);
            return true;
        case TextFile::Problem::Folder:
            err << kProgram << ": error: " << name << " is a folder, not a script\n";
            return false;
        case TextFile::Problem::TooLong:
            err << kProgram << ": error: script " << name << " is longer than "
                << (kMaxScriptBytes >> 20) << " MiB\n";
            return false;
        // Missing, unreadable, not plain and system files come here: the reader's own reason
        // completes the message.
        default:
            err << kProgram << ": error: cannot read script " << name << ": " << file.why << "\n";
            return false;
    }
}

// The log and recording files must be writable before any mode starts, so a typo is caught, not
// found after the run. Opening never blocks: a FIFO nobody reads is refused, not waited on.
bool canAppendTo(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return false;
    }
    // A missing file is created here and stays behind, empty, if a later check ends the run. There
    // is no O_TRUNC, so an existing file keeps its content through this probe.
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

// A number as a person would write it on the command line (0.0001, not 1e-04).
std::string shortText(double v) {
    std::ostringstream text;
    // Default stream formatting keeps six significant digits and, for small values, turns to
    // exponents only below 0.0001, which is also the smallest --dt. So 1/60 gives 0.0166667 and 10
    // gives 10.
    text << v;
    return text.str();
}

void summary(std::ostream& out, int passed, int failed) {
    out << "expectations: " << passed << " passed, " << failed << " failed\n";
}

}  // namespace

ScenarioRunner::Outcome ScenarioRunner::play(GameSession& session, const Script& script,
                                             const RunSettings& settings, std::ostream& out,
                                             std::ostream& err, SessionRecorder* recorder) {
    CommandRunner runner(session, settings, out);
    if (recorder) {
        runner.recordTo(*recorder);
    }
    Outcome outcome;
    // Only a ScriptError is handled here: it drops the remaining commands, while the counts so far
    // are still reported. Other exceptions pass to the caller.
    try {
        for (const Command& c : script.commands) {
            runner.run(c);
        }
    } catch (const ScriptError& e) {
        err << e.what() << "\n";
        outcome.exitStatus = kScriptError;
    }
    outcome.passed = runner.passed();
    outcome.failed = runner.failed();
    summary(out, outcome.passed, outcome.failed);
    // A script error outranks failed expectations: one failure followed by a command that throws
    // gives 2, not 1.
    if (outcome.exitStatus == kAllHeld && outcome.failed > 0) {
        outcome.exitStatus = kSomeFailed;
    }
    return outcome;
}

// Prints all the parse errors the parser returns, then plays nothing and prints no summary. The
// frame limit that main() applies is not checked on this path.
ScenarioRunner::Outcome ScenarioRunner::playText(GameSession& session, const std::string& text,
                                                 const RunSettings& settings, std::ostream& out,
                                                 std::ostream& err) {
    const ScriptParser::Result parsed = ScriptParser::parse(settings.file, text);
    if (!parsed.errors.empty()) {
        for (const ScriptError& e : parsed.errors) {
            err << e.what() << "\n";
        }
        return {0, 0, kScriptError};
    }
    return play(session, parsed.script, settings, out, err);
}

int ScenarioRunner::main(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                         std::ostream& err) {
    SimOptions options;
    try {
        options = SimOptions::parse(args);
    } catch (const std::invalid_argument& e) {
        err << kProgram << ": error: " << e.what() << "\n";
        return kScriptError;
    }
    // Reached only once the whole command line has parsed, so --help beside a bad option still
    // ends in an error. Help wins when both flags are given.
    if (options.help) {
        out << SimOptions::helpText();
        return kAllHeld;
    }
    if (options.version) {
        out << kProgram << " " << version() << "\n";
        return kAllHeld;
    }
    if (options.logPath && !canAppendTo(*options.logPath)) {
        err << kProgram << ": error: cannot write the log file " << escapeControls(*options.logPath)
            << "\n";
        return kScriptError;
    }
    if (options.recordPath && !canAppendTo(*options.recordPath)) {
        err << kProgram << ": error: cannot write the recording "
            << escapeControls(*options.recordPath) << "\n";
        return kScriptError;
    }
    if (options.checkLevels) {
        LevelCheckOptions check;
        check.frameSeconds = options.frameSeconds;
        check.plotDirectory = options.plotDirectory;
        check.replay = options.checkReplays;
        return LevelCheck::run(check, out, err);
    }
    if (options.replayPath) {
        return RecordedRun::replay(*options.replayPath, out, err, options.logPath);
    }

    RunSettings settings;
    settings.frameSeconds = options.frameSeconds;
    settings.quiet = options.quiet;
    std::string text;
    settings.file = options.script == "-" ? "<stdin>" : options.script;
    if (!loadScript(options.script, in, text, err)) {
        return kScriptError;
    }
    // Every line is checked before the game starts.
    const ScriptParser::Result parsed = ScriptParser::parse(settings.file, text);
    if (!parsed.errors.empty()) {
        for (const ScriptError& e : parsed.errors) {
            err << e.what() << "\n";
        }
        return kScriptError;
    }

    // The bound depends on the frame length as well as the script: "run 200000" is about 12000000
    // frames at 1/60, over the limit of 10000000, but 2000000 at 0.1.
    const FrameBound::Result bound = FrameBound::of(parsed.script, settings.frameSeconds);
    if (bound.frames > FrameBound::kMaxFrames) {
        const Command& c = *bound.longest;
        // Built only for its text, not thrown, so the message has the same form as the parse
        // errors above. It points to the longest command, though the limit is on the whole script.
        err << ScriptError(c.fileName(), c.line,
                           "the script could run " +
                               std::to_string(static_cast<long long>(bound.frames)) +
                               " frames at --dt " + shortText(settings.frameSeconds) +
                               ", more than the limit of " +
                               std::to_string(static_cast<long long>(FrameBound::kMaxFrames)) +
                               " (this line asks for the most)")
                   .what()
            << "\n";
        return kScriptError;
    }

    GameSessionOptions sessionOptions;
    sessionOptions.adMode = options.adMode;
    sessionOptions.prefsPath = options.prefsPath;
    sessionOptions.backgroundLoadFrames = options.loadFrames;
    std::unique_ptr<GameSession> session;
    try {
        session = std::make_unique<GameSession>(sessionOptions);
    } catch (const std::exception& e) {
        err << kProgram << ": error: cannot open the preference store: " << escapeControls(e.what())
            << "\n";
        return kScriptError;
    }
    Engine& engine = session->engine();
    // Opened before start(), so that anything logged while the first scene loads reaches the file.
    if (options.logPath && !engine.log().openFile(*options.logPath)) {
        err << kProgram << ": error: cannot write the log file " << escapeControls(*options.logPath)
            << "\n";
        return kScriptError;
    }
    if (options.date) {
        engine.device().setDate(*options.date);
    }
    // An empty name means the splash scene and needs no lookup. The known names come from the
    // engine, so this check has to wait for the session.
    if (!options.scene.empty() && !engine.catalogue().contains(options.scene)) {
        std::string known;
        for (const std::string& name : engine.catalogue().names()) {
            known += (known.empty() ? "" : ", ") + name;
        }
        err << kProgram << ": error: "
            << escapeControls("--scene: no scene \"" + options.scene + "\" (known: " + known + ")")
            << "\n";
        return kScriptError;
    }
    std::optional<SessionRecorder> recorder;
    if (options.recordPath) {
        // Taken after the date is set and before start(), so the recorded starting point precedes
        // everything the first scene does.
        recorder.emplace(RecordedRun::startOf(options, *session));
    }
    if (!session->start(options.scene)) {
        err << kProgram << ": error: the first scene could not be loaded\n";
        return kScriptError;
    }
    int status = play(*session, parsed.script, settings, out, err, recorder ? &*recorder : nullptr)
                     .exitStatus;
    // Replaces any status from play(), a script error included; a recording that cannot be saved
    // below replaces this one in turn.
    if (const std::size_t lost = engine.prefs().finish(); lost > 0) {
        err << kProgram << ": error: " << lost
            << " save(s) could not reach the preference store; the log names each key\n";
        status = kLostSaves;
    }
    if (recorder) {
        // play() returns normally even when a script error cuts it short, so such a run is still
        // recorded.
        try {
            RecordingFile::save(*options.recordPath, recorder->finish(engine));
        } catch (const RecordingError& e) {
            err << kProgram << ": error: " << e.what() << "\n";
            return kScriptError;
        }
    }
    return status;
}

}  // namespace ws::sim
