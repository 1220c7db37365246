#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "sim/script/RunSettings.h"
#include "sim/script/Script.h"

namespace ws {
class GameSession;
}

namespace ws::sim {

class SessionRecorder;

// windsock-sim as a library: reads the command line and the script, builds the session, plays
// the script and reports. Tests call play() on a session they built themselves.
class ScenarioRunner {
  public:
    static constexpr int kAllHeld = 0;
    static constexpr int kSomeFailed = 1;
    static constexpr int kScriptError = 2;
    // A save that could not reach the --prefs store by the end of the run (the log names it).
    static constexpr int kLostSaves = 3;

    // The whole program: args without the program name. Returns the exit status.
    static int main(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err);

    struct Outcome {
        int passed = 0;
        int failed = 0;
        int exitStatus = kAllHeld;
    };
    // Plays a parsed script on a started session and prints the summary line. A recorder, when
    // given, gets every input and frame of the run.
    static Outcome play(GameSession& session, const Script& script, const RunSettings& settings,
                        std::ostream& out, std::ostream& err, SessionRecorder* recorder = nullptr);
    // Parses and plays script text; parse errors are printed and give kScriptError.
    static Outcome playText(GameSession& session, const std::string& text,
                            const RunSettings& settings, std::ostream& out, std::ostream& err);
};

}  // namespace ws::sim
