#include <benchmark/benchmark.h>

#include <sstream>

#include "scenes/GameSession.h"
#include "sim/ScenarioRunner.h"
#include "sim/script/ScriptParser.h"

namespace {

// Splash, main menu, level select, then level 1 flown by placing the aircraft through its zones
// and landing: the whole road a regression script takes, at the default frame length.
constexpr const char* kFlight = R"(
until scene == Mainmenu
run 2.1
tap OnPlay
frames 1
run 2.1
tap 1
until scene == level1
until playbtninstrct.visible == true
tap playbtninstrct
throttle 0.5
place planeone at trigerstart
frames 2
place planeone at trigerpopups
frames 2
place planeone at trigerrhitt
frames 2
place planeone at waypoint1
frames 2
place planeone at trigerforspeedslow
frames 2
place planeone at trigerlevelcomplte
throttle 0
run 36
expect levelcompletepanel.active == true
expect pref.Unlocked == 1
)";

// The argument is the frame length in milliseconds: the default 1/60 s, and the coarse frames a
// long regression suite may choose, where the physics still steps at its own fixed rate.
void BM_SimLevelOneFlight(benchmark::State& state) {
    const auto parsed = ws::sim::ScriptParser::parse("bench.scn", kFlight);
    if (!parsed.errors.empty()) {
        state.SkipWithError(parsed.errors.front().what());
        return;
    }
    ws::sim::RunSettings settings;
    settings.quiet = true;
    settings.frameSeconds =
        state.range(0) > 0 ? static_cast<double>(state.range(0)) / 1000.0 : 1.0 / 60.0;
    double simulated = 0.0;
    for (auto _ : state) {
        ws::GameSession session;
        session.start();
        std::ostringstream out;
        const auto outcome =
            ws::sim::ScenarioRunner::play(session, parsed.script, settings, out, out);
        if (outcome.exitStatus != 0) {
            state.SkipWithError(out.str().c_str());
            return;
        }
        simulated += session.engine().clock().realTime();
    }
    // How many seconds of play one second of the runner covers.
    state.counters["x_realtime"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["played_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SimLevelOneFlight)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
