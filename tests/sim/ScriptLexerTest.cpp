/*
 * Checks how one script line is split into words: blanks separate them, quotes hold them together,
 * a bare # starts a comment, and broken quoting raises LineError. A word keeps its resolved text,
 * its raw form and which characters were quoted, since quoting can change what a word means.
 */
#include "sim/script/ScriptLexer.h"

#include <gtest/gtest.h>

#include "sim/script/ScriptError.h"

namespace ws::sim {
namespace {

std::vector<std::string> texts(std::string_view line) {
    std::vector<std::string> out;
    for (const ScriptWord& w : ScriptLexer::split(line)) {
        out.push_back(w.text);
    }
    return out;
}

TEST(SimLexer, SplitsWordsAndResolvesQuotes) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // Quoted and bare parts that touch form one word, and a # inside quotes stays text. An empty
    // pair of quotes still makes a word, and a carriage return at the end is dropped.
    const Case cases[] = {
        {"", {}},
        {"   # only a comment", {}},
        {"run 3.7", {"run", "3.7"}},
        {"  tap\tOnPlay  ", {"tap", "OnPlay"}},
        {"expect log.last == \"speed slow kero\"", {"expect", "log.last", "==", "speed slow kero"}},
        {"expect \"7\".active == false # trailing", {"expect", "7.active", "==", "false"}},
        {"set pref Sound string \"say \\\"hi\\\" \\\\ there\"",
         {"set", "pref", "Sound", "string", "say \"hi\" \\ there"}},
        {"call Levelsslection.ButtonClick \"\"", {"call", "Levelsslection.ButtonClick", ""}},
        {"print \"a # b\".text", {"print", "a # b.text"}},
        {"line\r", {"line"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts(c.line), c.words) << c.line;
    }
}

// quotedAt counts in the text without its quotes: in v1.2.position the dot at 2 was quoted, the
// one at 4 was not. A quoted max no longer matches the bare word.
TEST(SimLexer, RemembersWhichCharactersWereQuoted) {
    const auto words = ScriptLexer::split("\"v1.2\".position \"\" max \"max\"");
    ASSERT_EQ(words.size(), 4u);
    EXPECT_TRUE(words[0].quotedAt(2));
    EXPECT_FALSE(words[0].quotedAt(4));
    EXPECT_EQ(words[0].raw, "\"v1.2\".position");
    EXPECT_TRUE(words[1].anyQuoted());
    EXPECT_TRUE(words[2].is("max"));
    EXPECT_FALSE(words[3].is("max"));
}

TEST(SimLexer, RejectsBrokenQuotingWithTheColumn) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Columns count from 1, so the quote after "tap " is at 5. A backslash that ends the line is a
    // bad escape, not an unterminated quote.
    const Case cases[] = {
        {"tap \"OnPlay", "unterminated quote starting at column 5"},
        {"print \"a\\q\"", "bad escape"},
        {"print \"a\\", "bad escape"},
    };
    for (const Case& c : cases) {
        try {
            ScriptLexer::split(c.line);
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const LineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.line << " gave " << e.what();
        }
    }
}

}  // namespace
}  // namespace ws::sim
