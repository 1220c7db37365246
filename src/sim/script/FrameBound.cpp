/*
 * Adds up the worst-case frames of a script's commands and keeps the first of the largest as a
 * pointer into the caller's script, which must outlive the result.
 */
#include "sim/script/FrameBound.h"

#include <cmath>

namespace ws::sim {

FrameBound::Result FrameBound::of(const Script& script, double frameSeconds) {
    Result r;
    double most = 0.0;
    for (const Command& c : script.commands) {
        double frames = 0.0;
        if (c.kind == CommandKind::Frames) {
            frames = c.number;
        } else if (c.kind == CommandKind::Run || c.kind == CommandKind::Until) {
            // A part of a frame costs a whole one: 0.25 s at 0.1 s a frame counts as 3.
            frames = std::ceil(c.number / frameSeconds);
        }
        r.frames += frames;
        if (frames > most) {
            most = frames;
            r.longest = &c;
        }
    }
    return r;
}

}  // namespace ws::sim
