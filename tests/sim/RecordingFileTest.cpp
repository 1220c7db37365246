/*
 * Writes recordings to text and reads them back to show that nothing changes on the way, then
 * feeds hand-written texts to the reader to pin down what it refuses and which line it blames.
 * Everything stays in string streams. The refusal tests search the text of the caught exception,
 * and the line numbers they expect count from the first header line.
 */
#include "sim/recording/RecordingFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "sim/recording/RecordingError.h"

namespace ws::sim {
namespace {

constexpr const char* kHeader =
    "windsock-recording 1\nscene level1\nlevel 3\nad-mode 0\nload-frames 2\n";

// The text comes from memory; "flight.rec" is the name that refusals begin with, as in
// "flight.rec:4:". A RecordingError passes through to the caller.
Recording parse(const std::string& text) {
    std::istringstream in(text);
    return RecordingFile::read(in, "flight.rec");
}

// The message the file is refused with, or "" when it is read.
std::string refusal(const std::string& text) {
    // Only a RecordingError counts as a refusal; an exception of another type escapes and fails
    // the test. A text that is read gives an empty result, which holds none of the phrases the
    // tests look for, so a file accepted by mistake fails them too.
    try {
        parse(text);
    } catch (const RecordingError& e) {
        return e.what();
    }
    return {};
}

TEST(RecordingFile, KeepsEveryValueExactlyThroughText) {
    Recording r;
    r.scene = "LevelsMenu";
    r.levelSelected = 7;
    r.adMode = 0;
    r.loadFrames = 3;
    r.date = std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{2},
                                         std::chrono::day{28}};
    r.prefs = {{"Unlocked", 4}, {"Sound", std::string("muted")}};
    Recording::Frame frame;
    frame.seconds = 1.0 / 60.0;
    InputEvent tap;
    tap.kind = InputEvent::Kind::Tap;
    tap.values = {640.25f, 359.1f, 0.0f};
    InputEvent call;
    call.kind = InputEvent::Kind::Call;
    call.name = "Levelsslection.ButtonClick";
    call.argument = "level 2";
    call.hasArgument = true;
    InputEvent key;
    key.kind = InputEvent::Kind::KeyDown;
    // The name holds a space, so a reader that stopped at the first blank would bring back only
    // "left".
    key.name = "left shift";
    InputEvent autopilot;
    autopilot.kind = InputEvent::Kind::AutopilotOn;
    frame.events = {tap, call, autopilot};
    FlightInputs in;
    in.pitch = 0.73f;
    // This value and the throttle below have no short decimal form. Printed with a stream's
    // default six digits, 1/7 would become 0.142857 and read back as a different float, which the
    // exact comparisons below would catch.
    in.roll = 0.1f / 3.0f;
    in.yaw = -0.2f;
    in.throttle = 1.0f / 7.0f;
    in.brake = true;
    frame.steps = {{41, in}};
    // The second frame has an input but no steps, so the reader must accept a frame without steps
    // and keep its key apart from the first frame's events.
    r.frames = {frame, {0.1, {key}, {}}};
    // The top bit is set, which puts the value beyond the largest signed 64-bit number; it
    // survives only if it is written and read as unsigned.
    r.endState = 0xfedcba9876543210ULL;

    std::stringstream text;
    RecordingFile::write(text, r);
    const Recording back = RecordingFile::read(text, "flight.rec");
    EXPECT_EQ(back.scene, r.scene);
    EXPECT_EQ(back.levelSelected, 7);
    EXPECT_EQ(back.adMode, 0);
    EXPECT_EQ(back.loadFrames, 3);
    EXPECT_EQ(back.date, r.date);
    EXPECT_EQ(back.prefs, r.prefs);
    ASSERT_EQ(back.frames.size(), 2u);
    EXPECT_EQ(back.frames[0].seconds, 1.0 / 60.0);
    ASSERT_EQ(back.frames[0].events.size(), 3u);
    EXPECT_EQ(back.frames[0].events[0].values, tap.values);
    EXPECT_EQ(back.frames[0].events[1].name, call.name);
    EXPECT_EQ(back.frames[0].events[1].argument, "level 2");
    EXPECT_EQ(back.frames[0].events[2].kind, InputEvent::Kind::AutopilotOn);
    ASSERT_EQ(back.frames[0].steps.size(), 1u);
    const FlightInputs& got = back.frames[0].steps[0].inputs;
    EXPECT_EQ(back.frames[0].steps[0].step, 41u);
    EXPECT_EQ(got.pitch, in.pitch);
    EXPECT_EQ(got.roll, in.roll);
    EXPECT_EQ(got.yaw, in.yaw);
    EXPECT_EQ(got.throttle, in.throttle);
    EXPECT_TRUE(got.brake);
    EXPECT_EQ(back.frames[1].events[0].name, "left shift");
    EXPECT_EQ(back.endState, r.endState);
}

// Texts come back exactly, whatever they hold, and a version 1 file still reads its unquoted
// texts to the end of the line.
TEST(RecordingFile, KeepsAwkwardTextsExactly) {
    // Several of these differ only by what quoting must protect: a backslash followed by n against
    // a real line break, a text that holds its own quotes, blanks at either end, and a text that
    // starts like a comment.
    const std::string texts[] = {" 7",        "7 ",
                                 " ",         "",
                                 "\"7\"",     "\"",
                                 "\\",        "a\\nb",
                                 "a\nb",      "# not a comment",
                                 "tab\there", "\r",
                                 "\x01\x7f",  "h\xc3\xa9llo",
                                 "level 2",   "\\\""};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Recording r;
        r.scene = "LevelsMenu";
        // The same text goes into three places: a preference, a call within a frame and a call
        // after the last frame. If the line break in "a\nb" were written raw, each place would add
        // a line, giving 14 instead of 11.
        r.prefs = {{"Sound", text}};
        InputEvent call;
        call.kind = InputEvent::Kind::Call;
        call.name = "Levelsslection.ButtonClick";
        call.argument = text;
        call.hasArgument = true;
        r.frames = {{0.1, {call}, {}}};
        r.afterLastFrame = {call};
        std::stringstream file;
        RecordingFile::write(file, r);
        // Taking a copy with str() does not move the stream's read position, so the read below
        // still starts at the first line.
        const std::string written = file.str();
        // Eleven lines, the assists header among them: no text spills onto a line of its own.
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 11) << written;
        const Recording back = RecordingFile::read(file, "flight.rec");
        EXPECT_EQ(back.prefs, r.prefs);
        ASSERT_EQ(back.frames.size(), 1u);
        ASSERT_EQ(back.frames[0].events.size(), 1u);
        EXPECT_TRUE(back.frames[0].events[0].hasArgument);
        EXPECT_EQ(back.frames[0].events[0].argument, text);
        ASSERT_EQ(back.afterLastFrame.size(), 1u);
        EXPECT_EQ(back.afterLastFrame[0].argument, text);
    }
    // In version 1 the double blank in "on  air" and the quotes around 2 are part of the text
    // itself, so they must come back untouched.
    const Recording v1 = parse(
        "windsock-recording 1\nscene level1\npref Sound string on  air\n"
        "frame 0.1\ncall Levelsslection.ButtonClick level \"2\"\n");
    EXPECT_EQ(v1.prefs[0].second, PreferenceValue(std::string("on  air")));
    EXPECT_EQ(v1.frames[0].events[0].argument, "level \"2\"");
}

TEST(RecordingFile, RefusesAnUnquotedTextAndInputsAfterTheLastFrameOutOfPlace) {
    const std::string v2 = "windsock-recording 2\nscene level1\n";
    EXPECT_NE(refusal(v2 + "frame 0.1\ncall A.b 7\n").find("flight.rec:4: call argument"),
              std::string::npos);
    EXPECT_NE(refusal(v2 + "frame 0.1\ncall A.b \"7\" \"8\"\n").find("double quotes"),
              std::string::npos);
    EXPECT_NE(refusal(v2 + "pref Sound string \"on\n").find("pref text"), std::string::npos);
    EXPECT_NE(refusal(v2 + "frame 0.1\nafter-last-frame\ntap 1 2\nframe 0.1\n")
                  .find("flight.rec:6: \"frame\" after the after-last-frame line"),
              std::string::npos);
}

TEST(RecordingFile, RefusesANewerVersionNamingFileAndLine) {
    // The number is taken from kVersion, so this text stays one version ahead whenever the
    // format's version is raised.
    const std::string why = refusal("windsock-recording " +
                                    std::to_string(Recording::kVersion + 1) + "\nscene level1\n");
    EXPECT_NE(why.find("flight.rec:1:"), std::string::npos) << why;
    EXPECT_NE(why.find("newer"), std::string::npos) << why;
}

TEST(RecordingFile, RefusesWhatIsNotARecording) {
    EXPECT_NE(refusal("run 10\n").find("flight.rec:1: not a windsock recording"),
              std::string::npos);
    // With no first line to judge, an empty file gets a message of its own.
    EXPECT_NE(refusal("").find("empty"), std::string::npos);
}

TEST(RecordingFile, NamesTheLineAndValueOfADamagedStep) {
    const std::string why = refusal(std::string(kHeader) +
                                    "frame 0.02\nstep 1 0.5 0 0 1 0\nframe 0.02\n"
                                    "step 2 0.5 nan? 0 1 0\n");
    EXPECT_NE(why.find("flight.rec:9:"), std::string::npos) << why;
    EXPECT_NE(why.find("roll"), std::string::npos) << why;
}

TEST(RecordingFile, RefusesStepsOutOfOrderAndInputsAfterSteps) {
    // Step numbers must rise strictly, across frames as well: the second frame repeats step 5, and
    // being equal is already enough to be refused.
    EXPECT_NE(refusal(std::string(kHeader) + "frame 0.02\nstep 5 0 0 0 0 0\nframe 0.02\n"
                                             "step 5 0 0 0 0 0\n")
                  .find("does not come after"),
              std::string::npos);
    EXPECT_NE(refusal(std::string(kHeader) + "frame 0.02\nstep 5 0 0 0 0 0\ntap 1 2\n")
                  .find("flight.rec:8:"),
              std::string::npos);
}

TEST(RecordingFile, RefusesUnknownLinesAndACutOffHeader) {
    EXPECT_NE(refusal(std::string(kHeader) + "frame 0.02\nwiggle 3\n").find("unknown line"),
              std::string::npos);
    // The scene is required: a file that ends with only a version and a level is refused rather
    // than given a default scene.
    EXPECT_NE(refusal("windsock-recording 1\nlevel 3\n").find("no scene line"), std::string::npos);
    EXPECT_NE(refusal(std::string(kHeader) + "frame -1\n").find("negative"), std::string::npos);
    // The end state closes the recording, so even a well-formed frame after it is refused.
    EXPECT_NE(refusal(std::string(kHeader) + "frame 0.02\nend-state 12\nframe 0.02\n")
                  .find("nothing may follow"),
              std::string::npos);
}

}  // namespace
}  // namespace ws::sim
