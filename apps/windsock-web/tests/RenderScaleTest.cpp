// The page's drawing resolution against the frame times a slow and a quick device give it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderScale.h"

namespace ws::web {
namespace {

struct Phase {
    double frameSeconds;
    double seconds;  // how long frames of that time come
};

struct ScaleCase {
    const char* name;
    std::vector<Phase> phases;
    float scale;
};

class RenderScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(RenderScaleTest, FollowsTheFrameTime) {
    RenderScale scale;
    for (const Phase& phase : GetParam().phases) {
        const auto frames = static_cast<int>(phase.seconds / phase.frameSeconds + 0.5);
        for (int i = 0; i < frames; ++i) {
            scale.addFrame(phase.frameSeconds);
        }
    }
    EXPECT_NEAR(scale.scale(), GetParam().scale, 1e-4f);
}

constexpr double kStart = RenderScale::kStartSeconds;
constexpr double kWindow = RenderScale::kWindowSeconds;

INSTANTIATE_TEST_SUITE_P(
    Devices, RenderScaleTest,
    ::testing::Values(
        ScaleCase{"QuickDeviceKeepsFullResolution", {{1.0 / 60.0, kStart + 20 * kWindow}}, 1.0f},
        // The start-up's slow frames (shader compiles, first scene) move nothing.
        ScaleCase{"StartUpIsNotJudged", {{0.2, kStart}, {1.0 / 60.0, 0.5 * kWindow}}, 1.0f},
        ScaleCase{"SlowDeviceStepsDown", {{1.0 / 10.0, kStart + 1.5 * kWindow}}, 0.8f},
        ScaleCase{"NeverBelowHalf", {{1.0 / 5.0, kStart + 20 * kWindow}}, 0.5f},
        // Between the thresholds the scale stays where it is.
        ScaleCase{"SettlesBetweenThresholds",
                  {{1.0 / 10.0, kStart + 1.1 * kWindow}, {1.0 / 30.0, 20 * kWindow}},
                  0.8f},
        ScaleCase{"GrowsBackWhenQuick",
                  {{1.0 / 10.0, kStart + 2.5 * kWindow}, {1.0 / 60.0, 5 * kWindow}},
                  1.0f},
        // A frame after the page was hidden counts as a stall, not as minutes of drawing.
        ScaleCase{"OneStallIsNoTrend",
                  {{1.0 / 60.0, kStart + 0.5 * kWindow}, {30.0, 30.0}, {1.0 / 60.0, kWindow}},
                  1.0f}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace ws::web
