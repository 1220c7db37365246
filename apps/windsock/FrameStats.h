#pragma once

#include <cstddef>
#include <vector>

namespace ws::desktop {

/// Collects frame durations for the benchmark and reports their median, which unlike the mean
/// ignores the odd frame the X server or the scheduler stalls, and a high percentile for the
/// stalls themselves.
class FrameStats {
  public:
    explicit FrameStats(std::size_t expectedFrames) { samples_.reserve(expectedFrames); }

    void add(double milliseconds) { samples_.push_back(milliseconds); }
    std::size_t count() const { return samples_.size(); }
    /// Median in milliseconds; 0 when empty.
    double median() const;
    /// The duration that `fraction` (0..1) of the frames stay at or under, taking the nearest
    /// sample at or above that rank; 0 when empty.
    double percentile(double fraction) const;

  private:
    std::vector<double> samples_;
};

}  // namespace ws::desktop
