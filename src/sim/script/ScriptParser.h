#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sim/script/Script.h"
#include "sim/script/ScriptError.h"

namespace ws::sim {

// Turns script text into commands, checking every line before anything runs: a run never stops
// halfway because of a typo on its last line. Every bad line of the script is reported, not just
// the first; an included file stops at its first bad line, which is named but not quoted (a
// mistyped include may name a private file that is no script).
// `include FILE` reads FILE (relative to the including script) in its place, its commands
// naming their own file and line; an include that comes back to a script it is included from
// is refused at that line.
class ScriptParser {
  public:
    struct Result {
        Script script;
        std::vector<ScriptError> errors;
    };

    // Bounds on what includes may add up to: each file is capped on its own, but a few small
    // files that include each other many times could still fan out without end.
    struct Limits {
        std::size_t maxCommands = 10'000'000;
        std::size_t maxIncludeDepth = 1000;
    };

    static Result parse(std::string file, std::string_view text);
    // Past a limit the parse stops with one error naming the include chain that passed it.
    static Result parse(std::string file, std::string_view text, const Limits& limits);
    // One line (without its newline). Throws LineError; an empty or comment line gives nothing.
    static std::vector<Command> parseLine(std::string_view line);
};

}  // namespace ws::sim
