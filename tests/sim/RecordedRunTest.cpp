/*
 * Plays each script twice through the runner's main function, inside the test process: once live
 * while recording, once from the recording alone. Scripts go in through the input stream, and each
 * run comes back as an exit status and two texts, so the recording file is the only thing that
 * links the two runs.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "sim/ScenarioRunner.h"
#include "support/TempFolder.h"

namespace ws::sim {
namespace {

struct Played {
    int status = 0;
    std::string out;
    std::string err;
};

Played runSim(const std::vector<std::string>& args, const std::string& script = "") {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    Played p;
    p.status = ScenarioRunner::main(args, in, out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

// Whatever a recorded run did, its recording replays to the very state the run ended in: inputs
// after the last frame, runs a refused command stopped, and call arguments that only quoting
// keeps as they were.
TEST(RecordedRun, EveryRecordedRunReplaysToTheStateItEndedIn) {
    struct Case {
        const char* scene;
        std::string script;
        int recordedStatus;
    };
    // The second case's script is cut short by the refused place command and exits with 2, yet the
    // half second and the tap before it must still be in the recording. The third and the last
    // have no run command, so their input has no frame after it.
    const Case cases[] = {
        {"Mainmenu", "run 2.1\ntap onClick\n", 0},
        {"Mainmenu", "run 0.5\ntap onClick\nplace onClick at 0 0 0\n", 2},
        {"Mainmenu", "tap onClick\n", 0},
        {"LevelsMenu", "run 0.5\ncall Levelsslection.ButtonClick \" 7\"\nrun 1\n", 0},
        {"LevelsMenu", "run 0.5\ncall Levelsslection.ButtonClick \"7 \"\nrun 1\n", 0},
        {"LevelsMenu", "run 0.5\ncall Levelsslection.ButtonClick \"\\\"7\\\"\"\nrun 1\n", 0},
        {"LevelsMenu", "run 0.5\ncall Levelsslection.ButtonClick \"\"\nrun 1\n", 0},
        {"LevelsMenu", "run 0.5\ncall Levelsslection.ButtonClick \"3 # 4\"\nrun 1\n", 0},
        {"LevelsMenu", "run 0.5\ncall Levelsslection.ButtonClick \"\\\\2\"\nrun 1\n", 0},
        {"LevelsMenu", "call Levelsslection.ButtonClick \"7\"\n", 0},
    };
    ws::testing::TempFolder folder;
    const std::string rec = folder.file("run.rec");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Played recorded = runSim({"--quiet", "--scene", c.scene, "--record", rec}, c.script);
        // Every case records to the same path, so a run that ends with the wrong status stops the
        // test here, before a replay could read an earlier case's file.
        ASSERT_EQ(recorded.status, c.recordedStatus) << recorded.err;
        const Played replayed = runSim({"--replay", rec});
        EXPECT_EQ(replayed.status, 0) << replayed.out << replayed.err;
        EXPECT_NE(replayed.out.find(", as recorded"), std::string::npos) << replayed.out;
    }
}

}  // namespace
}  // namespace ws::sim
