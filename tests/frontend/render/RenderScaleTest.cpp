// The scene's drawing resolution against the frame times a slow and a quick device give it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/render/RenderScale.h"

namespace ws::frontend {
namespace {

struct Phase {
    double frameSeconds;
    double seconds;  // how long frames of that time come
};

struct ScaleCase {
    const char* name;
    bool software;
    glm::ivec2 screen;
    int choice;
    std::vector<Phase> phases;
    float scale;
};

// Gives `scale` each phase's frames in turn.
void play(RenderScale& scale, const std::vector<Phase>& phases) {
    for (const Phase& phase : phases) {
        const auto frames = static_cast<int>(phase.seconds / phase.frameSeconds + 0.5);
        for (int i = 0; i < frames; ++i) {
            scale.addFrame(phase.frameSeconds);
        }
    }
}

class RenderScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(RenderScaleTest, FollowsTheFrameTime) {
    const ScaleCase& c = GetParam();
    RenderScale scale;
    scale.setSoftware(c.software);
    scale.setScreen(c.screen);
    scale.choose(c.choice);
    play(scale, c.phases);
    EXPECT_NEAR(scale.scale(), c.scale, 1e-3f);
    EXPECT_GE(scale.scale(), RenderScale::kLowest);
}

constexpr double kStart = RenderScale::kStartSeconds;
constexpr double kSecond = RenderScale::kJudgeSeconds;
constexpr double kVsync = 1.0 / 60.0;
constexpr double kMissing = 1.0 / 30.0;
constexpr glm::ivec2 k720{1280, 720};
constexpr glm::ivec2 k1080{1920, 1080};
constexpr int kAuto = RenderScale::kAuto;
// Auto's first scale on a software rasteriser at 1920 x 1080: sqrt(600000 / 2073600).
constexpr float kSoftware1080 = 0.5379f;

INSTANTIATE_TEST_SUITE_P(
    Devices, RenderScaleTest,
    ::testing::Values(
        ScaleCase{"QuickGpuKeepsFullResolution",
                  false,
                  k720,
                  kAuto,
                  {{kVsync, kStart + 60 * kSecond}},
                  1.0f},
        ScaleCase{"SoftwareStartsReducedBeforeAnyFrame", true, k1080, kAuto, {}, kSoftware1080},
        ScaleCase{"SoftwareAtASmallWindowDrawsEveryPixel", true, {800, 600}, kAuto, {}, 1.0f},
        // The start-up's slow frames (shader builds, the first scene) move nothing.
        ScaleCase{"StartUpIsNotJudged",
                  false,
                  k720,
                  kAuto,
                  {{0.2, kStart}, {kVsync, 0.5 * kSecond}},
                  1.0f},
        ScaleCase{
            "MissedFramesStepDown", false, k720, kAuto, {{kMissing, kStart + 1.5 * kSecond}}, 0.8f},
        // However slow, one change a second.
        ScaleCase{
            "AtMostOneChangeASecond", false, k720, kAuto, {{0.2, kStart + 2.5 * kSecond}}, 0.64f},
        ScaleCase{"NeverBelowHalf", false, k720, kAuto, {{0.2, kStart + 20 * kSecond}}, 0.5f},
        // Frames that would still fit at the next step up take it, a second at a time.
        ScaleCase{"SoftwareWithRoomStepsUp",
                  true,
                  k1080,
                  kAuto,
                  {{0.005, kStart + 1.5 * kSecond}},
                  kSoftware1080 / 0.8f},
        ScaleCase{"SoftwareWithRoomReachesFull",
                  true,
                  k1080,
                  kAuto,
                  {{0.005, kStart + 10 * kSecond}},
                  1.0f},
        // Frames that keep pace but would not after a step up stay where they are.
        ScaleCase{"SoftwareKeepingPaceStays",
                  true,
                  k1080,
                  kAuto,
                  {{0.013, kStart + 60 * kSecond}},
                  kSoftware1080},
        // A frame after the window was hidden counts as a stall, not as minutes of drawing.
        ScaleCase{"OneStallIsNoTrend",
                  false,
                  k720,
                  kAuto,
                  {{kVsync, kStart + 0.5 * kSecond}, {30.0, 30.0}, {kVsync, kSecond}},
                  1.0f},
        // The player's own choice holds whatever the frames.
        ScaleCase{"ChosenScaleHolds", true, k1080, 75, {{0.2, kStart + 20 * kSecond}}, 0.75f},
        ScaleCase{"ChosenFullHolds", true, k1080, 100, {{0.2, kStart + 20 * kSecond}}, 1.0f}),
    [](const auto& param) { return std::string(param.param.name); });

// Seconds of frames of `frameSeconds` until the scale changes (at most `limit`).
double secondsUntilAChange(RenderScale& scale, double frameSeconds, double limit = 600.0) {
    double seconds = 0.0;
    while (seconds < limit) {
        seconds += frameSeconds;
        if (scale.addFrame(frameSeconds)) {
            break;
        }
    }
    return seconds;
}

// Behind a 60 Hz refresh a GPU's frames all look alike, so a step up is only tried after a calm
// spell, and one taken back waits twice as long before the next try: it cannot pump.
TEST(RenderScale, AGpuTriesAStepUpAfterACalmSpellLongerEachTimeItFails) {
    RenderScale scale;
    scale.setScreen(k720);
    secondsUntilAChange(scale, kMissing);
    ASSERT_FLOAT_EQ(scale.scale(), 0.8f);
    const double first = secondsUntilAChange(scale, kVsync);
    EXPECT_NEAR(first, RenderScale::kFirstRetrySeconds, 1.5);
    EXPECT_FLOAT_EQ(scale.scale(), 1.0f);
    EXPECT_NEAR(secondsUntilAChange(scale, kMissing), kSecond, 0.1);
    EXPECT_FLOAT_EQ(scale.scale(), 0.8f);
    EXPECT_NEAR(secondsUntilAChange(scale, kVsync), 2.0 * RenderScale::kFirstRetrySeconds, 1.5);
    EXPECT_FLOAT_EQ(scale.scale(), 1.0f);
}

// Shaders built on first use and a scene loading stall a frame here and there, a fifth of a
// second's frames at once: no trend. When most frames stall, they are one.
TEST(RenderScale, StallsAreNoTrendUnlessTheyAreMostFrames) {
    for (const bool mostly : {false, true}) {
        RenderScale scale;
        scale.setScreen(k720);
        for (int second = 0; second < 10; ++second) {
            for (int stall = 0; stall < 5; ++stall) {
                scale.addFrame(0.12);
                const int quick = mostly ? 0 : 2;
                for (int i = 0; i < quick; ++i) {
                    scale.addFrame(kVsync);
                }
            }
            for (int i = 0; !mostly && i < 20; ++i) {
                scale.addFrame(kVsync);
            }
        }
        EXPECT_EQ(scale.scale() < 1.0f, mostly) << (mostly ? "mostly stalls" : "a few stalls");
    }
}

TEST(RenderScale, ANewWindowSizeStartsAutoOver) {
    RenderScale scale;
    scale.setSoftware(true);
    scale.setScreen(k1080);
    for (int i = 0; i < 600; ++i) {
        scale.addFrame(0.2);
    }
    ASSERT_FLOAT_EQ(scale.scale(), RenderScale::kLowest);
    scale.setScreen({800, 600});
    EXPECT_FLOAT_EQ(scale.scale(), 1.0f);
    EXPECT_EQ(scale.sceneSize({800, 600}), glm::ivec2(800, 600));
}

TEST(RenderScale, SceneSizeFollowsTheScale) {
    RenderScale scale;
    scale.setScreen(k720);
    scale.choose(50);
    EXPECT_EQ(scale.sceneSize(k720), glm::ivec2(640, 360));
    EXPECT_EQ(scale.percent(), 50);
    scale.choose(75);
    EXPECT_EQ(scale.sceneSize(k720), glm::ivec2(960, 540));
}

struct LampCase {
    const char* name;
    bool software;
    int choice;
    std::vector<Phase> phases;
    float scale;
    bool lampLight;
};

// On a software rasteriser a phone's screen at a pixel ratio of 3 misses its frames even at the
// lowest scale; the lamps' light in daylight is the next thing to go, and the first to come back.
TEST(RenderScale, LampLightGoesOnlyWhenTheLowestScaleStillMisses) {
    constexpr glm::ivec2 kPhone{2532, 1170};
    const LampCase cases[] = {
        {"SoftwareMissingAtTheLowest",
         true,
         kAuto,
         {{kMissing, kStart + 2 * kSecond}},
         0.5f,
         false},
        // The first missed second only reaches the lowest scale from above it.
        {"SoftwareReachingTheLowest", true, kAuto, {{kMissing, kStart + kSecond}}, 0.5f, true},
        {"SoftwareKeepingPaceAtTheLowest",
         true,
         kAuto,
         {{kVsync, kStart + 20 * kSecond}},
         0.5f,
         true},
        // Room again: the lamps come back before the scale grows.
        {"SoftwareWithRoomAgain",
         true,
         kAuto,
         {{kMissing, kStart + 2 * kSecond}, {0.005, 1.5 * kSecond}},
         0.5f,
         true},
        {"SoftwareWithRoomAgainGrows",
         true,
         kAuto,
         {{kMissing, kStart + 2 * kSecond}, {0.005, 2.5 * kSecond}},
         0.625f,
         true},
        {"GpuMissingAtTheLowest", false, kAuto, {{0.2, kStart + 20 * kSecond}}, 0.5f, true},
        {"ChosenHalfMissing", true, 50, {{0.2, kStart + 20 * kSecond}}, 0.5f, true},
    };
    for (const LampCase& c : cases) {
        SCOPED_TRACE(c.name);
        RenderScale scale;
        scale.setSoftware(c.software);
        scale.setScreen(kPhone);
        scale.choose(c.choice);
        play(scale, c.phases);
        EXPECT_NEAR(scale.scale(), c.scale, 1e-3f);
        EXPECT_EQ(scale.lampLight(), c.lampLight);
    }
}

TEST(RenderScale, ANewScreenSizeBringsTheLampsBack) {
    RenderScale scale;
    scale.setSoftware(true);
    scale.setScreen({2532, 1170});
    for (int i = 0; i < 300; ++i) {
        scale.addFrame(kMissing);
    }
    ASSERT_FALSE(scale.lampLight());
    EXPECT_EQ(scale.said(),
              "drawing the scene at 50% of the screen's resolution, lamps lighting nothing in "
              "daylight");
    scale.setScreen(k720);
    EXPECT_TRUE(scale.lampLight());
    EXPECT_EQ(scale.said(), "drawing the scene at 81% of the screen's resolution");
}

struct RendererName {
    const char* name;
    bool software;
};

TEST(RenderScale, TellsASoftwareRasteriserByItsName) {
    const RendererName names[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader "
         "driver)",
         true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"WebKit WebGL", false},
        {"", false},
    };
    for (const RendererName& r : names) {
        EXPECT_EQ(RenderScale::softwareRasteriser(r.name), r.software) << r.name;
    }
}

}  // namespace
}  // namespace ws::frontend
