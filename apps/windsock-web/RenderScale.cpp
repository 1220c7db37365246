#include "RenderScale.h"

#include <algorithm>

namespace ws::web {

bool RenderScale::addFrame(double seconds) {
    // A frame the page spent hidden or stalled says nothing of the drawing's cost.
    seconds = std::clamp(seconds, 0.0, 0.25);
    if (started_ < kStartSeconds) {
        started_ += seconds;
        return false;
    }
    sum_ += seconds;
    ++count_;
    if (sum_ < kWindowSeconds) {
        return false;
    }
    const double mean = sum_ / count_;
    sum_ = 0.0;
    count_ = 0;
    const float before = scale_;
    if (mean > kSlow) {
        scale_ = std::max(kLowest, scale_ * kStep);
    } else if (mean < kFast) {
        scale_ = std::min(1.0f, scale_ / kStep);
    }
    return scale_ != before;
}

}  // namespace ws::web
