#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

namespace ws::frontend {

/// How much of the screen's resolution the 3D scene is drawn at; the UI, HUD and text are always
/// drawn at the full resolution. The player picks 100%, 75% or 50%, or Auto (kAuto), where a
/// 3D frame's cost, which on a software rasteriser or a weak GPU grows with its pixels, decides:
/// * on a software rasteriser (named by the GL renderer string) Auto starts at once at the scale
///   whose pixels fit kSoftwarePixels, so the first frames already keep pace;
/// * a second of frames at a time (never sooner, so the picture does not pump) is judged by its
///   slowest tenth: over kMissed the scale steps down by kStep, never below kLowest; when a step
///   up is expected to fit the budget still, it steps up; on a GPU a step up is also tried after
///   a calm spell, which doubles each time the step up has to be taken back;
/// * the first kStartSeconds (shader builds, the first scene) are not judged, nor are the frames
///   after the screen changes size, which starts Auto over;
/// * on a software rasteriser a second missed at kLowest takes the lamps' light off surfaces in
///   daylight (lampLight()), where a lamp's pool hardly shows beside the sun but costs most of
///   the scene's pixels (a phone-sized screen at a pixel ratio of 3 needs it); the first second
///   that would fit a step up brings it back before the scale grows.
class RenderScale {
  public:
    static constexpr int kAuto = 0;
    static constexpr float kLowest = 0.5f;
    static constexpr float kStep = 0.8f;
    static constexpr double kBudget = 1.0 / 60.0;
    /// A frame this long has missed the display's refresh, with room for a timer's jitter.
    static constexpr double kMissed = 1.15 * kBudget;
    /// A frame this long is a stall rather than drawing, unless most frames take as long.
    static constexpr float kStall = 0.1f;
    static constexpr double kJudgeSeconds = 1.0;
    static constexpr double kStartSeconds = 2.0;
    /// Scene pixels a software rasteriser draws well inside the budget beside the UI (about
    /// 1040 x 585 with two rasteriser threads).
    static constexpr double kSoftwarePixels = 600'000.0;
    static constexpr double kFirstRetrySeconds = 20.0;
    static constexpr double kLastRetrySeconds = 320.0;

    /// Whether a GL renderer string names a CPU rasteriser (llvmpipe, softpipe, SwiftShader...).
    static bool softwareRasteriser(std::string_view renderer);

    /// The player's choice: kAuto, or a percentage of the screen's resolution.
    void choose(int percent);
    void setSoftware(bool software);
    /// The screen's size in pixels, each frame.
    void setScreen(glm::ivec2 pixels);
    /// One frame's real seconds; true when the scale or the lamps' light changed.
    bool addFrame(double seconds);

    float scale() const { return scale_; }
    /// The scale in use as a whole percentage.
    int percent() const;
    int choice() const { return choice_; }
    /// Whether lamps light surfaces in daylight; at night they always do.
    bool lampLight() const { return lampLight_; }
    /// What changed, for the log: "drawing the scene at 65% of the screen's resolution".
    std::string said() const;
    /// The size the scene is drawn at on a screen of `screen` pixels.
    glm::ivec2 sceneSize(glm::ivec2 screen) const;

  private:
    static constexpr int kMaxFrames = 512;

    void restart();
    void judge();
    float startScale() const;

    int choice_ = kAuto;
    bool software_ = false;
    glm::ivec2 screen_{0, 0};
    float scale_ = 1.0f;
    bool lampLight_ = true;
    double started_ = 0.0;
    double sum_ = 0.0;
    int count_ = 0;
    std::array<float, kMaxFrames> frames_{};
    double calm_ = 0.0;
    double retryAfter_ = kFirstRetrySeconds;
    double fitsAfter_ = 0.0;
    bool grewLast_ = false;
};

}  // namespace ws::frontend
