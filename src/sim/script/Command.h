#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "sim/script/Comparison.h"
#include "sim/script/ValuePath.h"

namespace ws::sim {

enum class CommandKind {
    Run,
    Frames,
    Until,
    Tap,
    Call,
    KeyDown,
    KeyUp,
    KeyPress,
    Place,
    Spawn,
    Despawn,
    Throttle,
    Stick,
    Brake,
    AdVideo,
    AdVideoSeconds,
    AdGameCentreEnter,
    SetPrefInt,
    SetPrefString,
    ClearPrefs,
    SetDate,
    Expect,
    Print,
    Dump,
    Autopilot,
    Assist,
};

// Where `place` and `spawn` put an object.
struct Location {
    enum class Kind { Zone, Point, Away };
    Kind kind = Kind::Zone;
    std::string zone;  // scene object name, or a component class carried by the zone
    glm::vec3 point{0.0f};
};

// An expectation as written: checked at once by `expect`, each frame by `until`.
struct Expectation {
    ValuePath path;
    CompareOp op = CompareOp::Equal;
    std::string expected;
    std::string expectedSource;  // as written, for messages
};

// One parsed script line. Which members mean something depends on the kind; the parser has
// already checked every one of them, so running it cannot meet a malformed line.
struct Command {
    CommandKind kind = CommandKind::Run;
    std::string file;  // the script the line is in, an included one's own
    int line = 0;
    double number = 0.0;  // seconds, frames, throttle value, video seconds, pref int
    std::string name;     // object, key, component.handler, pref key, ad outcome, assist
    std::string text;     // tag, handler argument, pref string
    bool hasText = false;
    std::string component;  // for call
    Location location;
    Expectation expectation;
    std::optional<std::chrono::year_month_day> date;
    bool on = false;                      // autopilot, brake, assist on/off
    bool keys = false;                    // stick: as keys give it
    float stick[3] = {0.0f, 0.0f, 0.0f};  // pitch, roll, yaw
};

}  // namespace ws::sim
