/*
 * Calls the command-line program's main function inside the test process, with string streams for
 * its input and output, and judges it by exit status and printed text. The first test runs a table
 * of bad arguments, scripts and files, which it prepares in a temporary folder, and wants each
 * refused with status 2 and one line. The other two let scripts run and look at what is printed:
 * names must come out escaped, and the analytics key must not come out at all. Messages are
 * compared as parts of the output, so rewording one in the program means changing its row here.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ads/AndroidMainfestConfig.h"
#include "sim/ScenarioRunner.h"
#include "support/TempFolder.h"

namespace ws::sim {
namespace {

// Every bad input to windsock-sim ends the run at once with exit status 2 and one line that names
// it: no hang, no unbounded read, no option silently ignored, no line of another file shown. "@"
// in an argument, the script or the message stands for the test's own folder.
TEST(BadInputs, EachEndsWithStatus2AndOneLineNamingIt) {
    ws::testing::TempFolder folder;
    const std::string dir = folder.path().string();
    const std::string header = "windsock-recording 1\nscene level1\n";
    // A valid recording, for rows where something other than the recording must be refused. It
    // also serves as a plain file standing where a folder is wanted.
    ws::testing::TempFolder::write(folder.file("good.rec"), header + "frame 0.1\n");
    ws::testing::TempFolder::write(folder.file("huge-frame.rec"), header + "frame 1e14\n");
    // The scene name holds a raw escape character and ends in a backslash, so the message must
    // show the one as \x1b and the other doubled.
    ws::testing::TempFolder::write(folder.file("odd-scene.rec"),
                                   "windsock-recording 2\nscene Main\x1bmenu\\\nframe 0.1\n");
    ws::testing::TempFolder::write(folder.file("negative-load.rec"),
                                   "windsock-recording 1\nscene level1\nload-frames -5\n");
    std::string big = header;
    // The loop runs on at exactly 16 MiB, so the file ends just past the limit. Every line in it
    // is valid, which leaves its length as the only reason to refuse it.
    while (big.size() <= (16u << 20)) {
        big += "frame 0.1\n";
    }
    ws::testing::TempFolder::write(folder.file("big.rec"), big);
    // Opening a pipe for reading normally blocks until a writer appears, and none does here. A
    // program that opened it without looking first would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(folder.file("fifo.rec").c_str(), 0600), 0);
    // Included as if it were a script. The error has to name the file and line without quoting the
    // text, which the search for secret-token below checks.
    ws::testing::TempFolder::write(folder.file("private.txt"),
                                   "secret-token-1 one\nsecret-token-2 two\nsecret-token-3\n");
    for (int i = 0; i <= 1001; ++i) {
        std::string text = "frames 0\ninclude d";
        text += std::to_string(i + 1);
        text += ".scn\n";
        std::string name = "d";
        name += std::to_string(i);
        name += ".scn";
        ws::testing::TempFolder::write(folder.file(name), text);
    }
    ws::testing::TempFolder::write(folder.file("no-newline.rec"),
                                   header + "pref Sound string " + std::string(70000, 'x'));

    // One run of the program: its arguments, its standard input, and the part of the error text it
    // must print.
    struct Case {
        std::vector<std::string> args;
        std::string script;  // standard input
        std::string message;
    };
    // The frame limit rows add up the whole script before running it. One frame plus 86400 s at
    // 0.0001 s makes 864000001, an until counts with its full maximum, and 1 + 10000000 is just
    // one over the limit. In rows with control characters, the input holds the raw character and
    // the message its visible escape.
    const Case cases[] = {
        {{"@"}, "", "@ is a folder, not a script"},
        {{"--ad-mode", "-5"}, "", "--ad-mode must be 0 (ad features off) or 1, not \"-5\""},
        {{"--ad-mode", "2"}, "", "--ad-mode must be 0 (ad features off) or 1, not \"2\""},
        {{"--check-levels", "--plot", "@/good.rec"},
         "",
         "--plot: cannot make the folder @/good.rec: "},
        {{"--check-levels", "--plot", "@/good.rec/plots"}, "", "--plot: cannot make the folder"},
        {{},
         "place planeone at 1e300 0 0\n",
         "<stdin>:1: error: x must be from -1000000 to 1000000"},
        {{}, "spawn p tag t at 0 -2e6 0\n", "<stdin>:1: error: y must be from -1000000 to 1000000"},
        {{"--scene", "no\x1b[2Jscene"}, "frames 1\n", "--scene: no scene \"no\\x1b[2Jscene\""},
        {{"--scene", "a\\nb"}, "frames 1\n", "--scene: no scene \"a\\\\nb\""},
        {{"@/a\\nb.scn"}, "", "cannot read script @/a\\\\nb.scn: no such file"},
        {{"@/a\nb.scn"}, "", "cannot read script @/a\\nb.scn: no such file"},
        {{"--replay", "@/odd-scene.rec"},
         "",
         "odd-scene.rec: scene \"Main\\x1bmenu\\\\\" could not"},
        {{"@/d0.scn"},
         "",
         "d999.scn:2: error: includes nest deeper than 1000 scripts (@/d0.scn -> "},
        {{"/dev/zero"},
         "",
         "cannot read script /dev/zero: a system file under /proc, /sys or /dev"},
        {{"@/fifo.rec"}, "", "cannot read script @/fifo.rec: not a plain file"},
        {{"@/nosuch.scn"}, "", "cannot read script @/nosuch.scn: no such file"},
        {{}, "include /proc/kmsg\n", "(looked for /proc/kmsg: a system file under /proc, /sys"},
        {{}, "include /proc/self/environ\n", "/proc/self/environ: a system file under /proc"},
        {{}, "include /sys/kernel/notes\n", "/sys/kernel/notes: a system file under /proc"},
        {{}, "include @/fifo.rec\n", "(looked for @/fifo.rec: not a plain file)"},
        {{},
         "include @/private.txt\n",
         "private.txt:1: error: this line of an included script is not a command"},
        {{"--dt", "1e-300"}, "run 0.001\n", "--dt must be above 0, from 0.0001 to 10 seconds"},
        {{"--dt", "11"}, "", "--dt must be above 0, from 0.0001 to 10 seconds, not \"11\""},
        {{"--replay", "/dev/zero"},
         "",
         "/dev/zero:0: cannot read the recording: a system file under /proc, /sys or /dev"},
        {{"--replay", "@/big.rec"}, "", "big.rec:0: longer than 16 MiB: not a recording"},
        {{"--replay", "@/fifo.rec"}, "", "fifo.rec:0: cannot read the recording: not a plain file"},
        {{"--replay", "@/no-newline.rec"}, "", "no-newline.rec:3: line longer than 64 KiB"},
        {{"--replay", "@/huge-frame.rec"}, "", "frame time 1e14 is longer than the longest frame"},
        {{"--replay", "@/negative-load.rec"}, "", "load frames -5 is negative"},
        {{"--log", "@/missing/log.txt"},
         "frames 1\n",
         "cannot write the log file @/missing/log.txt"},
        {{"--log", "@", "--replay", "@/good.rec"}, "", "cannot write the log file @"},
        {{"--log", "/proc/no/log", "--replay", "@/good.rec"}, "", "cannot write the log file"},
        {{"--log", "@/fifo.rec"}, "frames 1\n", "cannot write the log file @/fifo.rec"},
        {{"--record", "@/fifo.rec"}, "frames 1\n", "cannot write the recording @/fifo.rec"},
        {{"--record", "@/missing/r.rec"},
         "frames 1\n",
         "cannot write the recording @/missing/r.rec"},
        {{"--record", "@"}, "frames 1\n", "cannot write the recording @"},
        {{"--plot", "@"}, "", "--plot works only with --check-levels"},
        {{"--check-replays"}, "", "--check-replays works only with --check-levels"},
        {{"--check-levels", "@/a.scn"}, "", "--check-levels flies the levels on its own"},
        {{"--replay", "@/good.rec", "@/a.scn"}, "", "--replay plays a recording"},
        {{"--ad-mode", "1\x1b]0;owned\x07"},
         "",
         "--ad-mode: \"1\\x1b]0;owned\\x07\" is not a number"},
        {{}, "\x1b[2J frames 1\n", "\\x1b[2J"},
        {{"--dt", "0.0001"},
         "frames 1\nrun 86400\n",
         "<stdin>:2: error: the script could run 864000001 frames at --dt 0.0001, more than the "
         "limit of 10000000 (this line asks for the most)"},
        {{"--dt", "0.0001"},
         "until scene == Nowhere max 86400\n",
         "<stdin>:1: error: the script could run 864000000 frames"},
        {{},
         "frames 1\nframes 10000000\n",
         "<stdin>:2: error: the script could run 10000001 frames"},
        {{},
         "include /dev/zero\n",
         "included script \"/dev/zero\" (looked for /dev/zero: a system file under /proc"},
        {{}, "include /\n", "included script \"/\" (looked for /: a folder, not a script)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args;
        std::string shown;
        for (const std::string& a : c.args) {
            std::string arg = a;
            // Only a leading @ stands for the folder in an argument; one further in stays as it
            // is.
            if (arg.starts_with("@")) {
                arg = dir + arg.substr(1);
            }
            args.push_back(arg);
            // The trace keeps the unexpanded form, so a failing row can be found in the table by
            // its text.
            shown += a + " ";
        }
        SCOPED_TRACE(shown);
        std::string message = c.message;
        // Replaces the first @ only, so a message can name the folder once; the same goes for the
        // script below.
        if (const auto at = message.find('@'); at != std::string::npos) {
            message.replace(at, 1, dir);
        }
        std::string script = c.script;
        if (const auto at = script.find('@'); at != std::string::npos) {
            script.replace(at, 1, dir);
        }
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        // Status 2 is for input the program refuses. A script that runs but has failing steps
        // gives 1, as the next test shows.
        EXPECT_EQ(ScenarioRunner::main(args, in, out, err), 2);
        const std::string said = err.str();
        EXPECT_NE(said.find(message), std::string::npos) << said;
        // Counting line ends proves both that there is a message and that nothing follows it.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(said.find("secret-token"), std::string::npos) << said;
        // The test for ch >= 0 matters where char is signed: there the bytes of non-ASCII text are
        // negative and would otherwise count as control characters. The newline is left out
        // because the message ends with one.
        EXPECT_EQ(std::count_if(said.begin(), said.end(),
                                [](char ch) { return ch != '\n' && ch >= 0 && ch < 0x20; }),
                  0)
            << "raw control characters in: " << said;
    }
}

// What a run says of the lines it plays is one line each, whatever names the script holds: a
// control character or a backslash in a name is escaped, never printed raw.
TEST(BadInputs, EveryLineARunPrintsIsOneLine) {
    // Each command puts an odd name through a different way of printing it: taps, a failed
    // expectation, a wait that runs out, a print and a dump.
    const std::string script =
        "tap \"a\x1b[2Jb\"\n"
        "tap \"c\\\\nd\"\n"
        "expect \"e\x07f\".active == true\n"
        "until \"g\x0bh\".visible == true max 0.05\n"
        "print \"i\x1bj\".position\n"
        "dump \"k\x1bl\"\n";
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    // The script is well formed, so it runs to its end and reports failed steps with status 1, not
    // 2.
    EXPECT_EQ(ScenarioRunner::main({"--scene", "Mainmenu"}, in, out, err), 1) << err.str();
    const std::string said = out.str() + err.str();
    // Seven lines for six commands. A name printed raw with a line break in it, or a message split
    // in two, would change the count.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 7) << said;
    EXPECT_EQ(std::count_if(said.begin(), said.end(),
                            [](char ch) { return ch != '\n' && ch >= 0 && ch < 0x20; }),
              0)
        << said;
    EXPECT_NE(said.find("tap a\\x1b[2Jb: no object \"a\\x1b[2Jb\""), std::string::npos) << said;
    // The script's doubled backslash stands for a single one in the name, and printing doubles it
    // again. Without that, the name would look as if it held a line break.
    EXPECT_NE(said.find("tap c\\\\nd: no object"), std::string::npos) << said;
}

// The analytics key is for the Android manifest only: no help, dump or log line shows it, on a
// good run or a failing one.
TEST(BadInputs, NoOutputShowsTheAnalyticsKey) {
    ws::testing::TempFolder folder;
    const std::string log = folder.file("device.log");
    struct Case {
        std::vector<std::string> args;
        std::string script;
    };
    // The rows cover the help text, dumps of two scenes, the last log line printed and compared, a
    // run on a store file, and a time step that is not a number.
    const Case cases[] = {
        {{"--help"}, ""},
        {{"--scene", "Mainmenu", "--log", log}, "frames 2\ndump\nprint log.last\n"},
        {{"--scene", "level1", "--log", log}, "frames 2\ndump\nexpect log.last == x\n"},
        {{"--prefs", folder.file("prefs.db"), "--log", log}, "run 4\ndump\n"},
        {{"--dt", "nan"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        std::istringstream in(c.script);
        std::ostringstream out;
        std::ostringstream err;
        // The status is ignored because the rows mix runs that succeed with runs that fail; only
        // what they print matters here.
        ScenarioRunner::main(c.args, in, out, err);
        // Searches both streams and the log file together, so the key is found wherever it comes
        // out.
        const std::string all = out.str() + err.str() + ws::testing::TempFolder::read(log);
        // A run that printed nothing would pass the search below without proving anything.
        EXPECT_GT(all.size(), 0u);
        EXPECT_EQ(all.find(ws::AndroidMainfestConfig::umentKey), std::string::npos);
    }
}

}  // namespace
}  // namespace ws::sim
