#include "engine/core/Clock.h"

#include <algorithm>

namespace ws {

int Clock::beginFrame(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    // After a stall the game slows down rather than jumps: one frame never advances game time
    // by more than physics may catch up, so countdowns, waits and physics keep to one time.
    const double scaled = std::min(realSeconds * static_cast<double>(timeScale_), kMaxCatchUp);
    realFrameTime_ = static_cast<float>(realSeconds);
    frameTime_ = static_cast<float>(scaled);
    realTime_ += realSeconds;
    gameTime_ += scaled;
    frameAdvance_ = scaled;
    if (timeScale_ <= 0.0f) {
        return 0;
    }
    accumulator_ += scaled;
    // A hair of tolerance so 1/60 s frames don't drift a step late from rounding.
    constexpr double kTolerance = 1e-9;
    int steps = 0;
    while (accumulator_ + kTolerance >= kFixedStep) {
        accumulator_ -= kFixedStep;
        ++steps;
    }
    return steps;
}

void Clock::freezeRestOfFrame(int stepsRun) {
    const double ran =
        std::min(frameAdvance_, static_cast<double>(stepsRun) * static_cast<double>(kFixedStep));
    gameTime_ -= frameAdvance_ - ran;
    frameAdvance_ = ran;
    frameTime_ = 0.0f;
    accumulator_ = 0.0;
}

}  // namespace ws
