#pragma once

#include <algorithm>

namespace ws {

// A proportional-integral loop with a clamped output and an integrator that stops winding up
// while the output is pinned, so a long climb at full throttle does not leave a surplus behind.
class AutopilotPid {
  public:
    AutopilotPid(float proportional, float integral, float low, float high)
        : kp_(proportional), ki_(integral), low_(low), high_(high) {}

    // `bias` is the feed-forward the loop trims around.
    float update(float error, float bias, float dt) {
        const float candidate = sum_ + ki_ * error * dt;
        const float unclamped = bias + kp_ * error + candidate;
        const float out = std::clamp(unclamped, low_, high_);
        if (out == unclamped || (unclamped > high_) != (error > 0.0f)) {
            sum_ = std::clamp(candidate, low_ - high_, high_ - low_);
        }
        return out;
    }

    void reset() { sum_ = 0.0f; }

  private:
    float kp_;
    float ki_;
    float low_;
    float high_;
    float sum_ = 0.0f;
};

}  // namespace ws
