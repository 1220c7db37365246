#pragma once

#include <string_view>
#include <vector>

#include "sim/script/ScriptWord.h"

namespace ws::sim {

// Splits one script line into words: blanks separate words, `#` outside quotes starts a
// comment, and a double-quoted stretch (with \" and \\ escapes) is part of the word it touches,
// so `"7".active` is one word. Throws LineError for an unterminated quote or a bad escape.
class ScriptLexer {
  public:
    static std::vector<ScriptWord> split(std::string_view line);
};

}  // namespace ws::sim
