#include "engine/core/Clock.h"

#include <algorithm>

namespace ws {

int Clock::beginFrame(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    const double scaled = realSeconds * static_cast<double>(timeScale_);
    realFrameTime_ = static_cast<float>(realSeconds);
    frameTime_ = static_cast<float>(scaled);
    realTime_ += realSeconds;
    gameTime_ += scaled;
    if (timeScale_ <= 0.0f) {
        return 0;
    }
    accumulator_ = std::min(accumulator_ + scaled, kMaxCatchUp);
    // A hair of tolerance so 1/60 s frames don't drift a step late from rounding.
    constexpr double kTolerance = 1e-9;
    int steps = 0;
    while (accumulator_ + kTolerance >= kFixedStep) {
        accumulator_ -= kFixedStep;
        ++steps;
    }
    return steps;
}

}  // namespace ws
