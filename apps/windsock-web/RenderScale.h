#pragma once

namespace ws::web {

/// How much of the device's pixel resolution the page draws its 3D scene at (the UI stays at the
/// full resolution). A phone with a weak GPU, or a software WebGL, draws a 3D frame in time
/// proportional to its pixels: when frames come slower than kSlow the scene's buffer shrinks a
/// step, down to kLowest; when they come faster than kFast it grows back, up to the full size.
/// Judged over kWindowSeconds of frames at a time, after the start-up's first kStartSeconds, so
/// one stall or a scene load moves nothing; the two thresholds lie further apart than one step's
/// cost, so the scale settles instead of swinging.
class RenderScale {
  public:
    static constexpr float kLowest = 0.5f;
    static constexpr float kStep = 0.8f;
    static constexpr double kWindowSeconds = 2.0;
    static constexpr double kStartSeconds = 2.0;
    static constexpr double kSlow = 1.0 / 24.0;
    static constexpr double kFast = 1.0 / 50.0;

    /// One frame's real seconds; true when the scale changed.
    bool addFrame(double seconds);
    float scale() const { return scale_; }

  private:
    float scale_ = 1.0f;
    double started_ = 0.0;
    double sum_ = 0.0;
    int count_ = 0;
};

}  // namespace ws::web
