#include "FrameStats.h"

#include <algorithm>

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
    const double lower = *std::max_element(sorted.begin(), middle);
    return 0.5 * (lower + upper);
}

}  // namespace ws::desktop
