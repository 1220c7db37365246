#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FuzzTargets.h"

namespace ws::fuzz {
namespace {

namespace fs = std::filesystem;

// Every seed and every input a fuzzer ever crashed on, through the fuzzer's own entry point. The
// round trip is also seeded with every test scenario.
// A fault aborts the test process, which names the file through the trace.
TEST(FuzzInputs, EverySeedAndEveryPastCrashRunsCleanly) {
    struct Target {
        const char* name;
        void (*run)(std::string_view);
        std::vector<fs::path> seeds = {};
    };
    const Target targets[] = {
        {"script", parseScript},
        {"play", playScript},
        {"recording", replayRecording},
        {"roundtrip",
         recordAndReplay,
         {fs::path(WINDSOCK_SCENARIO_DIR), fs::path(WINDSOCK_SCENARIO_DIR) / "runs"}},
        {"store", openStore}};
    const fs::path root = WINDSOCK_FUZZ_DIR;
    for (const Target& target : targets) {
        int inputs = 0;
        std::vector<fs::path> dirs = target.seeds;
        for (const char* kind : {"corpus", "regressions"}) {
            dirs.push_back(root / kind / target.name);
        }
        for (const fs::path& dir : dirs) {
            if (!fs::is_directory(dir)) {
                continue;
            }
            for (const auto& entry : fs::directory_iterator(dir)) {
                if (!entry.is_regular_file() || entry.path().filename() == "README") {
                    continue;
                }
                SCOPED_TRACE(entry.path().string());
                std::ifstream in(entry.path(), std::ios::binary);
                const std::string bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
                target.run(bytes);
                ++inputs;
            }
        }
        EXPECT_GT(inputs, 0) << "no seed for the " << target.name << " fuzzer";
    }
}

}  // namespace
}  // namespace ws::fuzz
