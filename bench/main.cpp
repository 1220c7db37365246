#include <benchmark/benchmark.h>

#include "FloorRatios.h"

// The suite's own entry point, so the run ends with each project figure next to its floor.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    ws::bench::FloorRatios report({
        {"BM_PhysicsStep/200", "BM_FloorSortAndSweep/200", 2.0},
        {"BM_PhysicsStep/2000", "BM_FloorSortAndSweep/2000", 1.0},
        {"BM_FramePerComponent/1000", "BM_FloorVirtualCallShuffled/1000", 0.35},
        {"BM_FramePerComponent/1000", "BM_FloorFlatLoop/1000", 7.0},
        {"BM_WindowSetInt/iterations:65536", "BM_FloorMapWrite", 2.0},
        // The assists' work each step next to the flight model's own.
        {"BM_FlightStepAssisted", "BM_FloorFlightStepBare", 2.0},
        // A deep chain of includes costs what reading its files does, not the square of it.
        {"BM_ParseIncludeChain/900", "BM_FloorParseIncludesSideBySide/900", 3.0},
    });
    benchmark::RunSpecifiedBenchmarks(&report);
    benchmark::Shutdown();
    return 0;
}
