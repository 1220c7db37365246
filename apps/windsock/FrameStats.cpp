/*
 * Summarises the collected samples by median and percentile. Both work on a copy, because
 * nth_element reorders its input, and both give 0 when there are no samples.
 */
#include "FrameStats.h"

#include <algorithm>
#include <cmath>

namespace ws::desktop {

double FrameStats::median() const {
    if (samples_.empty()) {
        return 0.0;
    }
    std::vector<double> sorted = samples_;
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    if (sorted.size() % 2 == 1) {
        return *middle;
    }
    const double upper = *middle;
    // For an even count the lower middle is the largest value before the upper one: 1, 2, 3, 4
    // gives 2 and 3, so 2.5.
    const double lower = *std::max_element(sorted.begin(), middle);
    return 0.5 * (lower + upper);
}

double FrameStats::percentile(double fraction) const {
    if (samples_.empty()) {
        return 0.0;
    }
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    // Nearest rank, counted from 1: 0.95 of 10 samples gives rank 10, the largest. Fraction 0
    // gives rank 0, which is raised to 1 below.
    const auto rank =
        static_cast<std::size_t>(std::ceil(clamped * static_cast<double>(samples_.size())));
    std::vector<double> sorted = samples_;
    const auto at =
        sorted.begin() + static_cast<std::ptrdiff_t>(std::max<std::size_t>(rank, 1) - 1);
    std::nth_element(sorted.begin(), at, sorted.end());
    return *at;
}

}  // namespace ws::desktop
