#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace ws {
namespace {

// The smallest useful each-frame step: a counter, so the loop itself is what gets measured.
class Spinner : public Behaviour<Spinner> {
  public:
    static constexpr std::string_view kClassName = "Spinner";
    void update() override { angle += engine().clock().frameTime(); }
    float angle = 0.0f;
};

class Sleeper : public Behaviour<Sleeper> {
  public:
    static constexpr std::string_view kClassName = "Sleeper";
    Routine doze() {
        for (;;) {
            co_await NextFrame{};
            ++naps;
        }
    }
    void start() override { startRoutine(doze()); }
    int naps = 0;
};

void fillScene(Engine& engine, int objects) {
    engine.catalogue().add("bench", [objects](Scene& s) {
        for (int i = 0; i < objects; ++i) {
            s.create(std::to_string(i)).add<Spinner>();
        }
    });
    engine.start("bench");
    engine.frame(1.0 / 60);
}

// Cost of one frame per component with an each-frame step.
void BM_FramePerComponent(benchmark::State& state) {
    Engine engine;
    engine.log().setEcho(false);
    fillScene(engine, static_cast<int>(state.range(0)));
    const std::uint64_t before = bench::allocations();
    for (auto _ : state) {
        engine.frame(1.0 / 60);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before) /
                           static_cast<double>(state.iterations()));
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerComponent)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Floors of the same work, one counter step per object: a flat loop over plain values...
void BM_FloorFlatLoop(benchmark::State& state) {
    std::vector<float> angles(static_cast<std::size_t>(state.range(0)), 0.0f);
    float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dt);
        for (float& a : angles) {
            a += dt;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FloorFlatLoop)->Arg(1000)->Unit(benchmark::kMicrosecond);

// ...and a virtual call per heap object, visited in shuffled order, as a naive object loop would.
struct Stepper {
    virtual ~Stepper() = default;
    virtual void step(float dt) = 0;
};
// As large as the component it stands for, so as many share a cache line.
struct CountingStepper : Stepper {
    void step(float dt) override { angle += dt; }
    float angle = 0.0f;
    char payload[sizeof(Spinner) - sizeof(void*) - sizeof(float)] = {};
};

void BM_FloorVirtualCallShuffled(benchmark::State& state) {
    std::vector<std::unique_ptr<Stepper>> objects;
    for (int i = 0; i < state.range(0); ++i) {
        objects.push_back(std::make_unique<CountingStepper>());
    }
    std::shuffle(objects.begin(), objects.end(), std::mt19937(3));
    float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dt);
        for (const auto& o : objects) {
            o->step(dt);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FloorVirtualCallShuffled)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Resuming routines every frame must not allocate; starting them may.
void BM_FrameResumingRoutines(benchmark::State& state) {
    Engine engine;
    engine.log().setEcho(false);
    engine.catalogue().add("bench", [](Scene& s) {
        for (int i = 0; i < 200; ++i) {
            s.create(std::to_string(i)).add<Sleeper>();
        }
    });
    engine.start("bench");
    engine.frame(1.0 / 60);
    engine.frame(1.0 / 60);
    const std::uint64_t before = bench::allocations();
    for (auto _ : state) {
        engine.frame(1.0 / 60);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameResumingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ws
