/*
 * Feeds script text to ScriptParser and checks the commands and error messages that come back; no
 * command is carried out. Good lines go through one(), which hands over a single Command whose
 * kind, number and detail() are compared. On a bad line parseLine throws a LineError, whereas
 * parse takes a whole text, gathers such errors in its result and carries on with the next line.
 * Tables drive the tests of single commands and of bad lines, and each row's own text is printed
 * when it fails.
 */
#include "sim/script/ScriptParser.h"

#include <gtest/gtest.h>

namespace ws::sim {
namespace {

// A wrong count is recorded with EXPECT, which lets the function go on, so the empty case needs
// the default Command instead of an index into nothing. A LineError is not caught here and fails
// the calling test.
Command one(std::string_view line) {
    const auto commands = ScriptParser::parseLine(line);
    EXPECT_EQ(commands.size(), 1u) << line;
    return commands.empty() ? Command{} : commands[0];
}

// The name is what a command acts on, such as a button, key, object or preference, and it must
// stay empty where there is none, as for "run 3.7". Quotes are dropped from it, and a call keeps
// only the part after the dot: "call Levelsslection.ButtonClick 7" gives "ButtonClick".
TEST(SimParser, ReadsEachCommand) {
    struct Case {
        const char* line;
        CommandKind kind;
        const char* name;
    };
    const Case cases[] = {
        {"run 3.7", CommandKind::Run, ""},
        {"frames 10", CommandKind::Frames, ""},
        {"until scene == Mainmenu max 5", CommandKind::Until, ""},
        {"tap \"7\"", CommandKind::Tap, "7"},
        {"call Levelsslection.ButtonClick 7", CommandKind::Call, "ButtonClick"},
        {"key down w", CommandKind::KeyDown, "w"},
        {"key up \"left shift\"", CommandKind::KeyUp, "left shift"},
        {"key press space", CommandKind::KeyPress, "space"},
        {"place planeone at trigerlevelcomplte", CommandKind::Place, "planeone"},
        {"place planeone at 1 2 -3", CommandKind::Place, "planeone"},
        {"place planeone away", CommandKind::Place, "planeone"},
        {"spawn rock tag enemy at 0 5 0", CommandKind::Spawn, "rock"},
        {"despawn rock", CommandKind::Despawn, "rock"},
        {"throttle 0.5", CommandKind::Throttle, ""},
        {"stick 0.5 -1 0", CommandKind::Stick, ""},
        {"brake on", CommandKind::Brake, ""},
        {"ad video closed", CommandKind::AdVideo, "closed"},
        {"ad video-seconds 5", CommandKind::AdVideoSeconds, ""},
        {"ad gamecentre enter", CommandKind::AdGameCentreEnter, ""},
        {"set pref Unlocked int 3", CommandKind::SetPrefInt, "Unlocked"},
        {"set pref Sound string muted", CommandKind::SetPrefString, "Sound"},
        {"clear prefs", CommandKind::ClearPrefs, ""},
        {"set date 2024-02-29", CommandKind::SetDate, ""},
        {"expect timescale == 1", CommandKind::Expect, ""},
        {"print log.last", CommandKind::Print, ""},
        {"dump", CommandKind::Dump, ""},
        {"dump levelfailpanel", CommandKind::Dump, "levelfailpanel"},
        {"autopilot on", CommandKind::Autopilot, ""},
        {"stick 1 0 0 keys", CommandKind::Stick, ""},
        {"assist level off", CommandKind::Assist, "level"},
        {"assist all on", CommandKind::Assist, "all"},
    };
    for (const Case& c : cases) {
        const Command cmd = one(c.line);
        EXPECT_EQ(cmd.kind, c.kind) << c.line;
        EXPECT_EQ(cmd.detail().name, c.name) << c.line;
    }
}

// An expected value may be several words long, so the parser has to know where it ends. In an
// until line the word max closes it and the limit follows: "0 1.5 -20 max 30" splits into the
// value "0 1.5 -20" and the number 30.
TEST(SimParser, KeepsTheWholeExpectation) {
    Command c = one("until planeone.position == 0 1.5 -20 max 30");
    EXPECT_EQ(c.detail().expectation.expected, "0 1.5 -20");
    EXPECT_DOUBLE_EQ(c.number, 30.0);
    c = one("until scene == Mainmenu");
    // Without a max the wait is still bounded, at 600 seconds.
    EXPECT_DOUBLE_EQ(c.number, 600.0);
    // An expect line has no limit, so max is an ordinary word there. The quoted and the bare one
    // are joined by a space, without the quotes.
    c = one("expect log.last == \"max\" max");
    EXPECT_EQ(c.detail().expectation.expected, "max max");
    c = one("place planeone at 1 2 -3");
    EXPECT_EQ(c.detail().location.kind, Location::Kind::Point);
    EXPECT_FLOAT_EQ(c.detail().location.point.z, -3.0f);
    c = one("call Levelsslection.ButtonClick \"\"");
    // The text of an empty argument is itself empty, so hasText is what shows that one was given.
    EXPECT_TRUE(c.detail().hasText);
    EXPECT_EQ(c.detail().text, "");
}

// Each message is only a fragment that the error must contain, so the wording around it may change
// without breaking a row.
TEST(SimParser, NamesWhatIsWrongWithABadLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Some rows pin down which rule applies. "place planeone at 1 2" is refused at "2", because
    // without three coordinates the single word "1" is taken as the place, while "at 1 two 3" has
    // three and fails on y. A value that parses as a number can still be out of range, as 1e308
    // is. 2023-02-29 is refused since 2023 is no leap year, though the same day in 2024 is
    // accepted above.
    const Case cases[] = {
        {"fly 3", "unknown command \"fly\""},
        {"\"run\" 3", "unknown command"},
        {"run", "missing seconds after \"run\""},
        {"run soon", "seconds must be a number, found \"soon\""},
        {"run -1", "must be from 0 to 86400"},
        {"run 1e308", "must be from 0 to 86400"},
        {"until scene == x max 1e9", "max seconds must be from 0 to 86400"},
        {"frames 99999999999", "whole number from 0 to 10000000"},
        {"run 1 2", "unexpected \"2\""},
        {"frames 1.5", "whole number"},
        {"until scene = Mainmenu", "unknown comparison \"=\""},
        {"expect scene ==", "missing value to compare scene with"},
        {"expect scenes == x", "bad value path \"scenes\""},
        {"until scene == x max soon", "max seconds must be a number"},
        {"tap", "missing button name"},
        {"call Mainmenu", "expected COMPONENT.HANDLER"},
        {"call .OnPlay", "expected COMPONENT.HANDLER"},
        {"key hold w", "expected key down, key up or key press"},
        {"key down warp", "unknown key \"warp\""},
        {"place planeone", "missing at"},
        {"place planeone near zone", "expected \"at\""},
        {"place planeone at 1 2", "unexpected \"2\""},
        {"place planeone at 1 two 3", "y must be a number"},
        {"spawn rock at 0 0 0", "expected \"tag\""},
        {"throttle 2", "from 0 to 1"},
        {"stick 0.5 0", "missing yaw"},
        {"stick 0 1.5 0", "stick roll must be from -1 to 1"},
        {"stick up 0 0", "pitch must be a number"},
        {"stick 0 0 0 0", "unexpected \"0\""},
        {"stick 1 0 0 keys now", "unexpected \"now\""},
        {"assist flaps on", "unknown assist \"flaps\": expected ramp, level, trim or all"},
        {"assist trim", "missing on or off"},
        {"assist trim maybe", "expected assist trim on or off, found \"maybe\""},
        {"expect progress.stars.21 == 0", "not a level number from 1 to 20"},
        {"expect progress.wins.1 == 0", "expected progress.stars.N or progress.best.N"},
        {"brake hard", "expected brake on or brake off, found \"hard\""},
        {"ad video skipped", "unknown video outcome \"skipped\""},
        {"ad banner", "unknown ad command"},
        {"ad gamecentre leave", "expected \"enter\""},
        {"set pref Unlocked float 1", "expected int or string"},
        {"set pref Unlocked int 1.5", "whole number"},
        {"set pref Unlocked int 3000000000", "32-bit"},
        {"set date 2023-02-29", "bad date \"2023-02-29\""},
        {"set date tomorrow", "bad date"},
        {"set volume 1", "expected set pref or set date"},
        {"clear all", "expected \"prefs\""},
        {"dump a b", "unexpected \"b\""},
        {"autopilot maybe", "expected autopilot on or autopilot off"},
        {"tap \"open", "unterminated quote"},
    };
    for (const Case& c : cases) {
        // ADD_FAILURE does not leave the loop, so the remaining rows are still tried. An exception
        // of another type is not caught and ends the test.
        try {
            ScriptParser::parseLine(c.line);
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const LineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.line << " gave: " << e.what();
        }
    }
}

TEST(SimParser, ReportsEveryBadLineWithFileAndLine) {
    const auto result = ScriptParser::parse("menus.scn", "run 1\n\n# note\nfly\nrun 1\nrun x\n");
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_EQ(result.errors[0].line(), 4);
    EXPECT_EQ(std::string(result.errors[0].what()), "menus.scn:4: error: unknown command \"fly\"");
    EXPECT_EQ(result.errors[1].line(), 6);
    // Windows line ends, indentation, a note after a command and a last line without a line end
    // must all be accepted.
    const auto good = ScriptParser::parse("ok.scn", "run 1\r\n  frames 2 # two\nexpect frame == 2");
    EXPECT_TRUE(good.errors.empty());
    ASSERT_EQ(good.script.commands.size(), 3u);
    EXPECT_EQ(good.script.commands[2].line, 3);
}

}  // namespace
}  // namespace ws::sim
