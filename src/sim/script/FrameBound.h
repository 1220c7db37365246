#pragma once

#include "sim/script/Script.h"

namespace ws::sim {

// The most frames a script can run at a frame length: each line is bounded on its own, but a
// day of `run` at the shortest frame, or many long waits, would still take hours. A script over
// the limit is refused before anything runs.
class FrameBound {
  public:
    static constexpr double kMaxFrames = 10'000'000;

    struct Result {
        double frames = 0.0;
        // The line that asks for the most frames, or none when no line runs any.
        const Command* longest = nullptr;
    };

    static Result of(const Script& script, double frameSeconds);
};

}  // namespace ws::sim
