#include <array>
#include <sstream>
#include <string>

#include "FuzzTargets.h"
#include "progress/Levelsslection.h"
#include "scenes/GameSession.h"
#include "sim/ScenarioRunner.h"
#include "sim/script/ScriptParser.h"

namespace ws::fuzz {
namespace {

// Game time one input may ask for; beyond it the input is parsed but not played.
constexpr double kMaxPlayedSeconds = 5.0;
constexpr double kFrameSeconds = 1.0 / 60.0;

double requestedSeconds(const sim::Script& script) {
    double seconds = 0.0;
    for (const sim::Command& c : script.commands) {
        switch (c.kind) {
            case sim::CommandKind::Run:
            case sim::CommandKind::Until:
                seconds += c.number;
                break;
            case sim::CommandKind::Frames:
                seconds += c.number * kFrameSeconds;
                break;
            default:
                // Every other command runs at most one frame.
                seconds += kFrameSeconds;
                break;
        }
    }
    return seconds;
}

}  // namespace

void parseScript(std::string_view bytes) {
    sim::ScriptParser::parse("fuzz.scn", bytes);
}

void playScript(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    static constexpr std::array<const char*, 5> kScenes = {"", "Mainmenu", "LevelsMenu", "level1",
                                                           "GamePlay"};
    const auto pick = static_cast<unsigned char>(bytes.front());
    const std::string_view text = bytes.substr(1);
    const sim::ScriptParser::Result parsed = sim::ScriptParser::parse("fuzz.scn", text);
    if (!parsed.errors.empty() || requestedSeconds(parsed.script) > kMaxPlayedSeconds) {
        return;
    }
    // The picked level outlives a session, as it does a scene load; each input starts afresh.
    Levelsslection::LevelSelected = pick / kScenes.size() % 21;
    GameSession session;
    if (!session.start(kScenes[pick % kScenes.size()])) {
        return;
    }
    sim::RunSettings settings;
    settings.frameSeconds = kFrameSeconds;
    settings.quiet = true;
    std::ostringstream out;
    std::ostringstream err;
    sim::ScenarioRunner::play(session, parsed.script, settings, out, err);
}

}  // namespace ws::fuzz
