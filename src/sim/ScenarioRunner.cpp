#include "sim/ScenarioRunner.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "engine/core/EscapeControls.h"
#include "scenes/GameSession.h"
#include "sim/SimOptions.h"
#include "sim/Version.h"
#include "sim/levelcheck/LevelCheck.h"
#include "sim/recording/RecordedRun.h"
#include "sim/recording/RecordingError.h"
#include "sim/recording/RecordingFile.h"
#include "sim/recording/SessionRecorder.h"
#include "sim/script/CommandRunner.h"
#include "sim/script/ScriptParser.h"

namespace ws::sim {

namespace {

constexpr const char* kProgram = "windsock-sim";

// Scripts are written by hand; anything this long is the wrong file (or /dev/zero).
constexpr std::size_t kMaxScriptBytes = 16u << 20;

enum class ReadResult { Ok, Failed, TooLong };

ReadResult readScript(std::istream& in, std::string& text) {
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxScriptBytes) {
            return ReadResult::TooLong;
        }
    }
    return in.bad() ? ReadResult::Failed : ReadResult::Ok;
}

// Reads SCRIPT, or standard input for "-"; an error line names what went wrong.
bool loadScript(const std::string& script, std::istream& in, std::string& text, std::ostream& err) {
    ReadResult result = ReadResult::Ok;
    if (script == "-") {
        result = readScript(in, text);
    } else {
        std::error_code error;
        if (std::filesystem::is_directory(script, error)) {
            err << kProgram << ": error: " << escapeControls(script)
                << " is a folder, not a script\n";
            return false;
        }
        std::ifstream file(script, std::ios::binary);
        result = file ? readScript(file, text) : ReadResult::Failed;
    }
    const std::string name = script == "-" ? "<stdin>" : escapeControls(script);
    if (result == ReadResult::Failed) {
        err << kProgram << ": error: cannot read script " << name << "\n";
        return false;
    }
    if (result == ReadResult::TooLong) {
        err << kProgram << ": error: script " << name << " is longer than "
            << (kMaxScriptBytes >> 20) << " MiB\n";
        return false;
    }
    return true;
}

// The log file must be writable before any mode starts, so a typo is caught, not ignored.
bool canAppendTo(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return false;
    }
    std::ofstream file(path, std::ios::out | std::ios::app);
    return file.is_open();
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
    if (outcome.exitStatus == kAllHeld && outcome.failed > 0) {
        outcome.exitStatus = kSomeFailed;
    }
    return outcome;
}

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

    GameSessionOptions sessionOptions;
    sessionOptions.adMode = options.adMode;
    sessionOptions.prefsPath = options.prefsPath;
    sessionOptions.backgroundLoadFrames = options.loadFrames;
    std::unique_ptr<GameSession> session;
    try {
        session = std::make_unique<GameSession>(sessionOptions);
    } catch (const std::exception& e) {
        err << kProgram << ": error: cannot open the preference store: " << e.what() << "\n";
        return kScriptError;
    }
    Engine& engine = session->engine();
    if (options.logPath && !engine.log().openFile(*options.logPath)) {
        err << kProgram << ": error: cannot write the log file " << escapeControls(*options.logPath)
            << "\n";
        return kScriptError;
    }
    if (options.date) {
        engine.device().setDate(*options.date);
    }
    if (!options.scene.empty() && !engine.catalogue().contains(options.scene)) {
        std::string known;
        for (const std::string& name : engine.catalogue().names()) {
            known += (known.empty() ? "" : ", ") + name;
        }
        err << kProgram << ": error: --scene: no scene \"" << options.scene
            << "\" (known: " << known << ")\n";
        return kScriptError;
    }
    std::optional<SessionRecorder> recorder;
    if (options.recordPath) {
        recorder.emplace(RecordedRun::startOf(options, *session));
    }
    if (!session->start(options.scene)) {
        err << kProgram << ": error: the first scene could not be loaded\n";
        return kScriptError;
    }
    int status = play(*session, parsed.script, settings, out, err, recorder ? &*recorder : nullptr)
                     .exitStatus;
    if (const std::size_t lost = engine.prefs().finish(); lost > 0) {
        err << kProgram << ": error: " << lost
            << " save(s) could not reach the preference store; the log names each key\n";
        status = kLostSaves;
    }
    if (recorder) {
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
