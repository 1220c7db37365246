/*
 * Cuts one script line into words and keeps, for each, its text without quotes and escapes, its
 * raw slice of the line and a quoted flag per character. A malformed quote or escape throws
 * LineError, which has the column but not the line.
 */
#include "sim/script/ScriptLexer.h"

#include "sim/script/ScriptError.h"

namespace ws::sim {

namespace {

bool isBlank(char c) {
    // Counting '\r' as a blank keeps Windows line endings out of the last word.
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

std::vector<ScriptWord> ScriptLexer::split(std::string_view line) {
    std::vector<ScriptWord> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') {
            break;
        }
        ScriptWord word;
        const std::size_t begin = i;
        // Quotes may open inside a word, so `a"b c"d` is one word, `ab cd`. An unquoted # ends the
        // word and the line.
        while (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
            if (line[i] != '"') {
                word.text += line[i];
                word.quoted.push_back(false);
                ++i;
                continue;
            }
            const std::size_t open = i++;
            // Lets an empty `""` be recognised as quoted although it adds no characters.
            word.hasQuotes = true;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i];
                if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (c == '\\') {
                    if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\')) {
                        throw LineError("bad escape in quoted text at column " +
                                        std::to_string(i + 1) + " (only \\\" and \\\\ are known)");
                    }
                    word.text += line[i + 1];
                    // One flag per character of text, so both share an index; an escape adds one
                    // of each.
                    word.quoted.push_back(true);
                    i += 2;
                    continue;
                }
                word.text += c;
                word.quoted.push_back(true);
                ++i;
            }
            if (!closed) {
                throw LineError("unterminated quote starting at column " +
                                std::to_string(open + 1));
            }
        }
        word.raw = std::string(line.substr(begin, i - begin));
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace ws::sim
