#include <benchmark/benchmark.h>

#include "engine/flight/AssistLaw.h"
#include "engine/flight/FlightModel.h"
#include "engine/flight/GroundQuery.h"

namespace {

using namespace ws;

constexpr int kSteps = 1000;
constexpr float kStep = 1.0f / 60.0f;

// A hand on the stick that taps and lets go, so every assist works: ramping, holding, levelling.
FlightInputs hands(int i) {
    FlightInputs in;
    in.throttle = 0.7f;
    const int phase = i % 120;
    in.pitch = phase < 12 ? 1.0f : 0.0f;
    in.roll = phase >= 60 && phase < 70 ? -1.0f : 0.0f;
    return in;
}

// The floor: the bare flight model flown by the same hands.
void BM_FloorFlightStepBare(benchmark::State& state) {
    const GroundQuery ground = GroundQuery::flat(0.0f);
    for (auto _ : state) {
        FlightModel model;
        model.placeInFlight({0.0f, 400.0f, 0.0f}, 0.0f, 42.0f, 0.7f);
        for (int i = 0; i < kSteps; ++i) {
            model.step(hands(i), kStep, ground);
        }
        benchmark::DoNotOptimize(model.state());
    }
}
BENCHMARK(BM_FloorFlightStepBare)->Unit(benchmark::kMicrosecond);

// The same flight with every assist between the hands and the model.
void BM_FlightStepAssisted(benchmark::State& state) {
    const GroundQuery ground = GroundQuery::flat(0.0f);
    const FlightAssists all;
    for (auto _ : state) {
        FlightModel model;
        AssistLaw law;
        model.placeInFlight({0.0f, 400.0f, 0.0f}, 0.0f, 42.0f, 0.7f);
        for (int i = 0; i < kSteps; ++i) {
            model.step(law.step(hands(i), true, all, model, kStep), kStep, ground);
        }
        benchmark::DoNotOptimize(model.state());
    }
}
BENCHMARK(BM_FlightStepAssisted)->Unit(benchmark::kMicrosecond);

}  // namespace
