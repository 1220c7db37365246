#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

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

// What a save costs the frame in the window, whose store writes on a thread of its own. Timed
// is all the frame's thread does for it: each set, and the hand-over at the end of each frame,
// made once a frame for every key the frame changed. Between frames, outside the timing, the
// writer takes the frame's saves and writes them, as it does while the game draws the next
// frame, so each frame starts with the caches as the writer left them. A frame here makes
// kSavesPerFrame saves, far more than the game does, so that the harness's own pause, once a
// frame, stays small beside them; it still counts against the store. The hand-over is shared by
// the frame's saves here; BM_WindowFrameOfOneSave shows a frame that pays it for one save.
void BM_WindowSetInt(benchmark::State& state) {
    constexpr int kSavesPerFrame = 1024;
    const auto folder = benchFolder("window");
    {
        ws::DeviceLog log;
        ws::BackgroundPreferenceStore store((folder / "prefs.db").string(), log);
        ws::PreferenceStore& prefs = store;
        prefs.setString("Sound", "enabled");
        prefs.flush();
        int value = 0;
        for (auto _ : state) {
            prefs.setInt("Unlocked", ++value);
            if (value % kSavesPerFrame == 0) {
                prefs.endFrame();
                state.PauseTiming();
                prefs.flush();
                state.ResumeTiming();
            }
        }
        prefs.flush();
        if (prefs.getInt("Unlocked", 0) != value ||
            ws::SqlitePreferenceStore((folder / "prefs.db").string(), log).getInt("Unlocked", 0) !=
                value) {
            state.SkipWithError("the last save did not land");
        }
        if (!log.lines().empty()) {
            state.SkipWithError(log.last().c_str());
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WindowSetInt)->Iterations(64 * 1024);

// The game's usual frame: one save and the hand-over at its end, timed by the clock around the
// two (reading it is counted too); the writer writes between frames. Beside it, the same timing
// around one map write. Wall-clock figures, for reading, not a goal: the frame's thread may lose
// its core in the middle of one.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_WindowFrameOfOneSave(benchmark::State& state) {
    const auto folder = benchFolder("window-one");
    {
        ws::DeviceLog log;
        ws::BackgroundPreferenceStore store((folder / "prefs.db").string(), log);
        ws::PreferenceStore& prefs = store;
        prefs.setString("Sound", "enabled");
        prefs.flush();
        int value = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            prefs.setInt("Unlocked", ++value);
            prefs.endFrame();
            state.SetIterationTime(secondsSince(start));
            prefs.flush();
        }
        if (!log.lines().empty()) {
            state.SkipWithError(log.last().c_str());
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WindowFrameOfOneSave)->UseManualTime()->Iterations(256);

void BM_FloorFrameOfOneMapWrite(benchmark::State& state) {
    ws::MemoryPreferenceStore store;
    store.setString("Sound", "enabled");
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store.setInt("Unlocked", ++value);
        benchmark::ClobberMemory();
        state.SetIterationTime(secondsSince(start));
        // A pause, as the window's flush makes, so the thread wakes as cold.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
BENCHMARK(BM_FloorFrameOfOneMapWrite)->UseManualTime()->Iterations(256);

}  // namespace
