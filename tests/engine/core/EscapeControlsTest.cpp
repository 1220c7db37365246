/*
 * Runs sample texts through the three escaping forms and back through the unquoting one. The
 * message form doubles backslashes but leaves quote marks alone; the other two wrap the text and
 * escape quote marks as well. Bytes above ASCII pass through unchanged in all of them.
 */
#include "engine/core/EscapeControls.h"

#include <gtest/gtest.h>

#include <string>

namespace ws {
namespace {

// One text through each form: a message line, our own quoted text (which reads back exactly),
// and a JSON string.
TEST(EscapeControls, EachFormKeepsOneLineAndTellsLookalikesApart) {
    struct Row {
        std::string text;
        std::string line;
        std::string quoted;
        std::string json;
    };
    const Row rows[] = {
        {"plain", "plain", "\"plain\"", "\"plain\""},
        {"a\nb", "a\\nb", "\"a\\nb\"", "\"a\\nb\""},
        {"a\\nb", "a\\\\nb", "\"a\\\\nb\"", "\"a\\\\nb\""},
        {"say \"hi\"", "say \"hi\"", "\"say \\\"hi\\\"\"", "\"say \\\"hi\\\"\""},
        {std::string("\0\x1b\x7f", 3), "\\x00\\x1b\\x7f", "\"\\x00\\x1b\\x7f\"",
         "\"\\u0000\\u001b\\u007f\""},
        {" 7 ", " 7 ", "\" 7 \"", "\" 7 \""},
        {"", "", "\"\"", "\"\""},
        {"h\xc3\xa9", "h\xc3\xa9", "\"h\xc3\xa9\"", "\"h\xc3\xa9\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(escapeControls(row.text), row.line);
        EXPECT_EQ(quoteText(row.text), row.quoted);
        EXPECT_EQ(unquoteText(row.quoted), row.text);
        EXPECT_EQ(jsonQuoted(row.text), row.json);
    }
}

TEST(EscapeControls, UnquoteRefusesWhatQuoteNeverWrites) {
    for (const char* bad : {"", "\"", "plain", "\"open", "\"a\"b\"", "\"a\\\"", "\"\\q\"",
                            "\"\\x4\"", "\"\\xzz\"", "\"a\" "}) {
        SCOPED_TRACE(bad);
        // An empty text is a valid result, from a bare pair of quotes, so refusal has to be a
        // missing value.
        EXPECT_FALSE(unquoteText(bad).has_value());
    }
}

}  // namespace
}  // namespace ws
