/*
 * Writes small scripts into a temporary folder, parses the one that includes the others, and
 * checks which file and line each command or error is traced to. The first two tests share
 * parseIn, which returns the parse result with the folder's path, so expectations can be written
 * relative to that folder. Later tests pin the limits on included commands and nesting, and the
 * last one carries the same file and line naming through a whole run.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sim/ScenarioRunner.h"
#include "sim/script/ScriptParser.h"
#include "support/TempFolder.h"

namespace ws::sim {
namespace {

using Files = std::map<std::string, std::string>;

// Scripts written into a fresh folder, the first one parsed as a run would parse it.
struct Included {
    ScriptParser::Result result;
    // Ends in "/", so cutting it off a path leaves "preludes/open.scn" with no slash in front.
    std::string folder;
};

Included parseIn(const testing::TempFolder& dir, const Files& files, const std::string& main) {
    for (const auto& [name, text] : files) {
        // Names may hold subfolders, such as "sub/b.scn", so the parent folder is made before the
        // file is written. Making a folder that already exists is no error.
        std::filesystem::create_directories(std::filesystem::path(dir.file(name)).parent_path());
        testing::TempFolder::write(dir.file(name), text);
    }
    const std::string path = dir.file(main);
    // The parser gets the script's path along with its text, since includes are looked up relative
    // to the script that names them.
    return {ScriptParser::parse(path, testing::TempFolder::read(path)), dir.path().string() + "/"};
}

// Where each command came from, as "file:line", the folder left out.
std::vector<std::string> origins(const Included& in) {
    std::vector<std::string> out;
    for (const Command& c : in.result.script.commands) {
        std::string file = c.fileName();
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix; a path outside the folder is kept whole.
        if (file.rfind(in.folder, 0) == 0) {
            file.erase(0, in.folder.size());
        }
        out.push_back(file + ":" + std::to_string(c.line));
    }
    return out;
}

TEST(SimInclude, PutsTheIncludedCommandsInPlaceNamingTheirOwnFileAndLine) {
    struct Case {
        const char* name;
        Files files;
        std::vector<std::string> origins;
    };
    const std::vector<Case> cases = {
        {"relative to the including script, not the working folder",
         {{"main.scn", "run 1\ninclude preludes/open.scn\nframes 1\n"},
          {"preludes/open.scn", "# opens\ninclude more.scn\nrun 2\n"},
          {"preludes/more.scn", "frames 3\n"}},
         {"main.scn:1", "preludes/more.scn:1", "preludes/open.scn:3", "main.scn:3"}},
        {"the same prelude twice is no cycle",
         {{"main.scn", "include p.scn\ninclude \"p.scn\" # again\n"}, {"p.scn", "run 1\n"}},
         {"p.scn:1", "p.scn:1"}},
        {"a parent folder",
         {{"runs/second.scn", "include ../p.scn\n"}, {"p.scn", "frames 1\n"}},
         {"p.scn:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempFolder dir;
        const Included in = parseIn(dir, c.files, c.files.begin()->first);
        // Errors are reported without stopping, so the origins are still compared and a failure
        // shows both.
        for (const ScriptError& e : in.result.errors) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_EQ(origins(in), c.origins);
    }
}

TEST(SimInclude, RefusesCyclesAndMissingFilesAtTheIncludeLine) {
    struct Case {
        const char* name;
        Files files;
        std::string main;
        std::vector<std::string> errors;  // each: where, then the start of what was wrong
    };
    const std::vector<Case> cases = {
        {"a script including itself",
         {{"a.scn", "run 1\ninclude a.scn\n"}},
         "a.scn",
         {"a.scn:2: error: include \"a.scn\" comes back to a script it is included from"}},
        {"a cycle through another script, refused where it closes",
         {{"a.scn", "include sub/b.scn\n"}, {"sub/b.scn", "frames 1\n\ninclude ../a.scn\n"}},
         "a.scn",
         {"sub/b.scn:3: error: include \"../a.scn\" comes back to a script it is included from"}},
        {"a file that is not there",
         {{"a.scn", "run 1\ninclude nowhere.scn\nrun 1\n"}},
         "a.scn",
         {"a.scn:2: error: cannot read included script \"nowhere.scn\""}},
        {"a bad line inside an included script names that script",
         {{"a.scn", "include p.scn\nfly\n"}, {"p.scn", "run 1\nrun x\n"}},
         "a.scn",
         {"p.scn:2: error: this line of an included script is not a command",
          "a.scn:2: error: unknown command"}},
        {"an included file that is no script stops at its first line, quoting none",
         {{"sub/a.scn", "include ../notes.txt\nfly\n"},
          {"notes.txt", "password one\ntwo\nrun 1\n"}},
         "sub/a.scn",
         {"notes.txt:1: error: this line of an included script is not a command",
          "sub/a.scn:2: error: unknown command"}},
        {"include without a file, and with more than one",
         {{"a.scn", "include\ninclude p.scn q.scn\n"}, {"p.scn", ""}},
         "a.scn",
         {"a.scn:1: error: missing file to include", "a.scn:2: error: unexpected \"q.scn\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TempFolder dir;
        const Included in = parseIn(dir, c.files, c.main);
        // Stops the test on a wrong count, because the loop below indexes both lists together.
        ASSERT_EQ(in.result.errors.size(), c.errors.size());
        for (std::size_t i = 0; i < c.errors.size(); ++i) {
            // Position 0 means the message starts with the expected text; whatever follows is left
            // open. The path must also come out resolved: "../notes.txt" included from sub/a.scn
            // is reported as notes.txt directly in the folder.
            EXPECT_EQ(std::string(in.result.errors[i].what()).find(in.folder + c.errors[i]), 0u)
                << in.result.errors[i].what();
        }
    }
}

// Includes are bounded in total: small files that include each other many times stop at the
// command limit, and a chain stops at the depth limit, each with one error naming the chain.
TEST(SimInclude, StopsAtTheTotalCommandAndDepthLimitsNamingTheChain) {
    const testing::TempFolder dir;
    // Seven files of ten lines each: f0 to f5 include the next file ten times and f6 holds ten
    // commands, so unbounded parsing would yield 10^7 commands from 70 lines.
    for (int level = 0; level < 7; ++level) {
        std::string text;
        for (int i = 0; i < 10; ++i) {
            if (level == 6) {
                text += "frames 0\n";
            } else {
                text += "include f";
                text += std::to_string(level + 1);
                text += ".scn\n";
            }
        }
        testing::TempFolder::write(dir.file("f" + std::to_string(level) + ".scn"), text);
    }
    ScriptParser::Limits limits;
    limits.maxCommands = 1000;
    const std::string main = dir.file("f0.scn");
    const ScriptParser::Result capped =
        ScriptParser::parse(main, testing::TempFolder::read(main), limits);
    ASSERT_EQ(capped.errors.size(), 1u);
    EXPECT_EQ(capped.script.commands.size(), 1000u);
    const std::string why = capped.errors[0].what();
    EXPECT_NE(why.find(dir.file("f6.scn") +
                       ":1: error: the script and its includes come to more "
                       "than 1000 commands (" +
                       main + " -> " + dir.file("f1.scn") + " -> "),
              std::string::npos)
        << why;

    Files chain;
    // Each script d0 to d1000 holds one command and then includes the next, so the chain is longer
    // than the depth allowed by the parser's default limits, which parseIn uses.
    for (int i = 0; i <= 1000; ++i) {
        std::string text = "frames 1\ninclude d";
        text += std::to_string(i + 1);
        text += ".scn\n";
        std::string name = "d";
        name += std::to_string(i);
        name += ".scn";
        chain[name] = text;
    }
    chain["d1001.scn"] = "frames 1\n";
    const Included deep = parseIn(dir, chain, "d0.scn");
    ASSERT_EQ(deep.result.errors.size(), 1u);
    const std::string deepWhy = deep.result.errors[0].what();
    EXPECT_NE(deepWhy.find("d999.scn:2: error: includes nest deeper than 1000 scripts (" +
                           dir.file("d0.scn") + " -> " + dir.file("d1.scn") + " -> " +
                           dir.file("d2.scn") + " -> ... (994 more) -> "),
              std::string::npos)
        << deepWhy;
    // One command from each of the 1000 scripts that were entered; the refused include adds
    // nothing.
    EXPECT_EQ(deep.result.script.commands.size(), 1000u);
}

// A run reports an expectation of an included prelude at the prelude's own line.
TEST(SimInclude, ARunNamesTheIncludedLineOfAFailedExpectation) {
    const testing::TempFolder dir;
    testing::TempFolder::write(dir.file("main.scn"), "include prelude.scn\nexpect frame == 1\n");
    testing::TempFolder::write(dir.file("prelude.scn"),
                               "# the prelude\nexpect scene == Nowhere\nframes 1\n");
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = ScenarioRunner::main({dir.file("main.scn")}, in, out, err);
    EXPECT_EQ(status, 1) << out.str() << err.str();
    EXPECT_NE(out.str().find(dir.file("prelude.scn") + ":2: expected scene == Nowhere"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find(dir.file("main.scn") + ":2: ok: frame == 1"), std::string::npos)
        << out.str();
}

}  // namespace
}  // namespace ws::sim
