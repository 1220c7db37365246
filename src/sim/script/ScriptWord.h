#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ws::sim {

// One word of a script line after quoting is resolved. The runner must still know which
// characters came from inside quotes, so that a quoted dot in an object name ("v1.2".active)
// does not split a value path and a quoted "max" is a value, not a keyword.
struct ScriptWord {
    std::string text;
    // One flag per character of `text`: true when it stood between double quotes.
    std::vector<bool> quoted;
    // The word as written, quotes and escapes included, for messages.
    std::string raw;

    // Set when any part was quoted, even an empty "" that left no character behind.
    bool hasQuotes = false;

    bool anyQuoted() const { return hasQuotes; }
    // True for an unquoted word equal to `keyword`.
    bool is(const std::string& keyword) const { return !anyQuoted() && text == keyword; }
    bool quotedAt(std::size_t i) const { return i < quoted.size() && quoted[i]; }
};

}  // namespace ws::sim
