#pragma once

#include <ostream>
#include <string>
#include <vector>
#include "engine/flight/FlightAssists.h"

#include "sim/queries/ValueReader.h"
#include "sim/script/Command.h"
#include "sim/script/RunSettings.h"

namespace ws {
class GameSession;
class SceneObject;
}  // namespace ws

namespace ws::sim {

class SessionRecorder;

// Plays parsed commands on a session, one at a time, and keeps the tally of expectations. A
// command that cannot be carried out as written (placing an object the scene lacks, calling a
// handler the class lacks) throws ScriptError; one whose outcome the script is checking (a tap
// on a hidden button, an expectation) counts as a failure and the run goes on. A name that fits
// several objects or components (see SceneQueries) is such a fault too.
class CommandRunner {
  public:
    CommandRunner(GameSession& session, RunSettings settings, std::ostream& out);

    void run(const Command& command);
    // Every input and frame from here on also goes to `recorder`, which must outlive the runner.
    // Commands a recording cannot hold (placing objects, ad outcomes, preferences) are refused.
    void recordTo(SessionRecorder& recorder) { recorder_ = &recorder; }

    int passed() const { return passed_; }
    int failed() const { return failed_; }

  private:
    void runCommand(const Command& command);
    void frame();
    void runSeconds(double seconds);
    void until(const Command& c);
    void expect(const Command& c);
    void tap(const Command& c);
    void call(const Command& c);
    void place(const Command& c);
    void spawn(const Command& c);
    void despawn(const Command& c);
    void throttle(const Command& c);
    void stick(const Command& c);
    void autopilot(const Command& c);
    void assist(const Command& c);
    void print(const Command& c);
    void dump(const Command& c);
    void ads(const Command& c);
    void prefs(const Command& c);
    void refuseWhileRecording(const Command& c, const char* what) const;
    void handAssistsOn();

    glm::vec3 where(const Command& c, const Location& location);
    SceneObject& object(const Command& c, const std::string& name);
    void pass(const Command& c, const std::string& what);
    void note(const Command& c, const std::string& what);
    void fail(const Command& c, const std::string& message);
    [[noreturn]] void error(const Command& c, const std::string& what) const;
    // The file and line of a command, as messages start.
    std::string source(const Command& c) const;
    std::string describe(const Expectation& e) const;

    GameSession& session_;
    RunSettings settings_;
    std::ostream& out_;
    ValueReader reader_;
    // Keys pressed for one frame, let go once the next frame has seen them.
    std::vector<std::string> releaseAfterFrame_;
    SessionRecorder* recorder_ = nullptr;
    // The pilot's assists: on, as a fresh install has them, until the script says otherwise.
    FlightAssists assists_;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace ws::sim
