#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace ws::bench {

// The console report, followed by each project figure as a ratio to its floor: a plain program
// doing the same work, timed in the same run. On a shared machine absolute times swing with the
// load, while two figures measured minutes apart swing together, so the ratio is what holds.
// CPU time is compared rather than wall time: with more threads than cores, wall time also
// counts the moments a benchmark waited for a core.
class FloorRatios : public benchmark::ConsoleReporter {
  public:
    struct Goal {
        std::string project;  // benchmark name, e.g. "BM_PhysicsStep/200"
        std::string floor;
        double most;  // the ratio the project figure must stay under
    };

    explicit FloorRatios(std::vector<Goal> goals);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

  private:
    std::vector<Goal> goals_;
    // Seconds of CPU time per iteration, by benchmark name (the last repetition wins).
    std::map<std::string, double> seconds_;
};

}  // namespace ws::bench
