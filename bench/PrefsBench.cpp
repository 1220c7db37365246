#include <unistd.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/DeviceLog.h"
#include "engine/prefs/BackgroundPreferenceStore.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace {

// The store goes where TMPDIR points; on a memory file system the syncs cost nothing, so the
// figure only means something on a real disk.
std::filesystem::path benchFolder(const char* name) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("windsock-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

// One durable write as the game makes it when a level is completed: committed and synced before
// the call returns. Wall-clock time, since the wait for the disk is not CPU time.
void BM_SqliteDurableSetInt(benchmark::State& state) {
    const auto folder = benchFolder("setint");
    {
        ws::DeviceLog log;
        ws::SqlitePreferenceStore store((folder / "prefs.db").string(), log);
        store.setString("Sound", "enabled");
        int value = 0;
        for (auto _ : state) {
            store.setInt("Unlocked", ++value);
        }
        if (!log.lines().empty()) {
            state.SkipWithError(log.last().c_str());
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SqliteDurableSetInt)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Reads come from memory, so the game may read a preference every frame.
void BM_SqliteCachedGetInt(benchmark::State& state) {
    const auto folder = benchFolder("getint");
    {
        ws::DeviceLog log;
        ws::SqlitePreferenceStore store((folder / "prefs.db").string(), log);
        store.setInt("Unlocked", 5);
        store.setString("Sound", "muted");
        for (auto _ : state) {
            benchmark::DoNotOptimize(store.getInt("Unlocked", 0));
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SqliteCachedGetInt)->Repetitions(5)->ReportAggregatesOnly(true);

// The floor for a save's cost on the frame: one write of an int into the in-memory map.
void BM_FloorMapWrite(benchmark::State& state) {
    ws::MemoryPreferenceStore store;
    store.setString("Sound", "enabled");
    int value = 0;
    for (auto _ : state) {
        store.setInt("Unlocked", ++value);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FloorMapWrite);

// What a save costs the frame in the window, whose store writes on a thread of its own: the
// queue is emptied between batches, outside the timing, so the figure is the hand-over alone.
void BM_WindowSetInt(benchmark::State& state) {
    const auto folder = benchFolder("window");
    {
        ws::DeviceLog log;
        ws::BackgroundPreferenceStore store((folder / "prefs.db").string(), log);
        store.setString("Sound", "enabled");
        store.flush();
        int value = 0;
        for (auto _ : state) {
            store.setInt("Unlocked", ++value);
            if (value % 64 == 0) {
                state.PauseTiming();
                store.flush();
                state.ResumeTiming();
            }
        }
        store.flush();
        if (!log.lines().empty()) {
            state.SkipWithError(log.last().c_str());
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WindowSetInt)->Iterations(4096);

}  // namespace
