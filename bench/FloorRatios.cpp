/*
 * Gathers CPU seconds per iteration as results are reported, then, after the last one, prints how
 * each chosen pair compares with its goal.
 */
#include "FloorRatios.h"

#include <cstdio>
#include <ostream>

namespace ws::bench {

FloorRatios::FloorRatios(std::vector<Goal> goals) : goals_(std::move(goals)) {}

void FloorRatios::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Aggregate rows such as means and deviations are left out, and a run without iterations
        // would divide by zero.
        if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
            seconds_[run.benchmark_name()] =
                run.cpu_accumulated_time / static_cast<double>(run.iterations);
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

void FloorRatios::Finalize() {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    bool header = false;
    for (const Goal& goal : goals_) {
        const auto project = seconds_.find(goal.project);
        const auto floor = seconds_.find(goal.floor);
        if (project == seconds_.end() || floor == seconds_.end() || floor->second <= 0.0) {
            continue;  // filtered out of this run
        }
        // Written with the first complete pair, so a run that has none prints no heading.
        if (!header) {
            out << "\nproject / floor = ratio (goal), CPU time per iteration\n";
            header = true;
        }
        // For example, 3 us over a 2 us floor gives 1.5, which meets a goal of 2.0; equality also
        // passes.
        const double ratio = project->second / floor->second;
        char line[400];
        std::snprintf(
            line, sizeof line, "%-36s %10.3f us / %-32s %10.3f us = %6.2fx (<= %.1fx) %s\n",
            goal.project.c_str(), project->second * 1e6, goal.floor.c_str(), floor->second * 1e6,
            ratio, goal.most, ratio <= goal.most ? "met" : "NOT MET");
        out << line;
    }
}

}  // namespace ws::bench
