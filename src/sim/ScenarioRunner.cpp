#include "sim/ScenarioRunner.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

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

bool readAll(std::istream& in, std::string& text) {
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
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
    if (options.checkLevels) {
        LevelCheckOptions check;
        check.frameSeconds = options.frameSeconds;
        check.plotDirectory = options.plotDirectory;
        check.replay = options.checkReplays;
        return LevelCheck::run(check, out, err);
    }
    if (options.replayPath) {
        return RecordedRun::replay(*options.replayPath, out, err);
    }

    RunSettings settings;
    settings.frameSeconds = options.frameSeconds;
    settings.quiet = options.quiet;
    std::string text;
    if (options.script == "-") {
        settings.file = "<stdin>";
        readAll(in, text);
    } else {
        settings.file = options.script;
        std::ifstream file(options.script, std::ios::binary);
        if (!file || !readAll(file, text)) {
            err << kProgram << ": error: cannot read script " << options.script << "\n";
            return kScriptError;
        }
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
        err << kProgram << ": error: cannot write the log file " << *options.logPath << "\n";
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
    const int status =
        play(*session, parsed.script, settings, out, err, recorder ? &*recorder : nullptr)
            .exitStatus;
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
