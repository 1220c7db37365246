#include "sim/levelcheck/LevelFlight.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/flight/Autopilot.h"
#include "scenes/GameSession.h"
#include "sim/queries/SceneQueries.h"
#include "sim/recording/RecordingFile.h"
#include "sim/recording/SessionReplayer.h"
#include "sim/recording/StateHash.h"

namespace ws::sim {
namespace {

LevelFlightResult flyLevel(int level, double frameSeconds = 1.0 / 60.0) {
    LevelFlightOptions options;
    options.frameSeconds = frameSeconds;
    return LevelFlight::fly(level, options);
}

struct RateCase {
    const char* name;
    double fps;
};

class LevelOneFrameRates : public testing::TestWithParam<RateCase> {};

// The flight runs in physics steps, so the host's frame rate changes neither the outcome nor,
// beyond a frame or two, when the level completes.
TEST_P(LevelOneFrameRates, CompleteLikeSixtyFramesASecond) {
    static const LevelFlightResult reference = flyLevel(1);
    ASSERT_TRUE(reference.completed());
    const LevelFlightResult r = flyLevel(1, 1.0 / GetParam().fps);
    EXPECT_EQ(r.outcome, reference.outcome) << LevelFlightResult::outcomeName(r.outcome);
    EXPECT_NEAR(r.timeTaken, reference.timeTaken, 0.5);
    EXPECT_EQ(r.waypointsHit, reference.waypointsHit);
}

INSTANTIATE_TEST_SUITE_P(Hosts, LevelOneFrameRates,
                         testing::Values(RateCase{"Thirty", 30}, RateCase{"Sixty", 60},
                                         RateCase{"HundredFortyFour", 144},
                                         RateCase{"TwoHundredForty", 240}),
                         [](const testing::TestParamInfo<RateCase>& p) {
                             return std::string(p.param.name);
                         });

// A pause stops game time, the countdown and the flight alike: the level completes after the
// same game time, only later in real time.
TEST(LevelOnePause, CompletesInTheSameGameTime) {
    const LevelFlightResult reference = flyLevel(1);
    LevelFlightOptions options;
    options.pauseAt = 40.0;
    options.pauseSeconds = 10.0;
    const LevelFlightResult paused = LevelFlight::fly(1, options);
    ASSERT_TRUE(reference.completed());
    ASSERT_TRUE(paused.completed()) << LevelFlightResult::outcomeName(paused.outcome);
    EXPECT_NEAR(paused.timeTaken, reference.timeTaken, 0.05);
    EXPECT_NEAR(paused.gameTime, reference.gameTime, 0.05);
    EXPECT_GT(paused.frames, reference.frames + 590);
}

// Two runs of the same session end bit for bit alike; a session that went differently does not.
TEST(SessionDeterminism, SameRunsHashAlikeAndADifferentRunDoesNot) {
    const LevelFlightResult first = flyLevel(5);
    const LevelFlightResult second = flyLevel(5);
    ASSERT_TRUE(first.completed());
    EXPECT_EQ(first.endState, second.endState);
    EXPECT_NE(first.endState, flyLevel(4).endState);
    LevelFlightOptions options;
    options.pauseAt = 60.0;
    options.pauseSeconds = 1.0;
    EXPECT_NE(first.endState, LevelFlight::fly(5, options).endState);
}

Recording throughText(const Recording& recording) {
    std::stringstream text;
    RecordingFile::write(text, recording);
    return RecordingFile::read(text, "flight.rec");
}

class RecordedLevel : public testing::TestWithParam<int> {};

// Each level's autopilot flight, written down and read back, replayed with the recorded step
// controls in place of the autopilot, ends in the very state the flight ended in.
TEST_P(RecordedLevel, ReplaysWithoutTheAutopilotToTheSameState) {
    LevelFlightOptions options;
    options.record = true;
    const LevelFlightResult flown = LevelFlight::fly(GetParam(), options);
    ASSERT_TRUE(flown.completed()) << LevelFlightResult::outcomeName(flown.outcome);
    ASSERT_TRUE(flown.recording.has_value());
    ASSERT_EQ(flown.recording->endState, flown.endState);

    SessionReplayer replayer(throughText(*flown.recording));
    GameSession session(replayer.sessionOptions());
    ASSERT_TRUE(replayer.begin(session));
    const std::uint64_t replayed = replayer.playAll(session);
    EXPECT_EQ(SceneQueries::component(session.engine().scene(), Autopilot::kClassName), nullptr);
    EXPECT_EQ(replayed, flown.endState);
}

INSTANTIATE_TEST_SUITE_P(Levels, RecordedLevel, testing::Range(1, 21));

// A replay that parts from the recording, by one stick value in one step, is caught.
TEST(RecordedFlight, OneAlteredStepEndsInAnotherState) {
    LevelFlightOptions options;
    options.record = true;
    const LevelFlightResult flown = LevelFlight::fly(2, options);
    ASSERT_TRUE(flown.recording.has_value());
    Recording altered = *flown.recording;
    bool changed = false;
    for (Recording::Frame& frame : altered.frames) {
        if (!frame.steps.empty() && frame.steps.front().step > 1500) {
            frame.steps.front().inputs.roll += 0.5f;
            changed = true;
            break;
        }
    }
    ASSERT_TRUE(changed);
    SessionReplayer replayer(altered);
    GameSession session(replayer.sessionOptions());
    ASSERT_TRUE(replayer.begin(session));
    EXPECT_NE(replayer.playAll(session), flown.endState);
}

}  // namespace
}  // namespace ws::sim
