#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "sim/script/Boxed.h"
#include "sim/script/Comparison.h"
#include "sim/script/ValuePath.h"

namespace ws::sim {

enum class CommandKind : std::uint8_t {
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

// What a command holds beyond its kind, line and number. Which members mean something depends
// on the kind; the most frequent lines (run, frames) need none of it.
struct CommandDetail {
    std::string name;  // object, key, component.handler, pref key, ad outcome, assist
    std::string text;  // tag, handler argument, pref string
    bool hasText = false;
    std::string component;  // for call
    Location location;
    Expectation expectation;
    std::optional<std::chrono::year_month_day> date;
    bool on = false;                      // autopilot, brake, assist on/off
    bool keys = false;                    // stick: as keys give it
    float stick[3] = {0.0f, 0.0f, 0.0f};  // pitch, roll, yaw
};

// One parsed script line; the parser has already checked every part of it, so running it cannot
// meet a malformed line. A long script holds millions, so each is a few words wide: the file
// name is shared by every line of the file, and the rest sits in a detail only lines that need
// one carry.
struct Command {
    CommandKind kind = CommandKind::Run;
    int line = 0;
    double number = 0.0;  // seconds, frames, throttle value, video seconds, pref int
    // The script the line is in, an included one's own; none for text parsed on its own.
    std::shared_ptr<const std::string> file;

    const CommandDetail& detail() const { return detail_.get(); }
    CommandDetail& detail() { return detail_.set(); }
    // The file name, or "" when there is none.
    const std::string& fileName() const {
        static const std::string kNone;
        return file ? *file : kNone;
    }

  private:
    Boxed<CommandDetail> detail_;
};

}  // namespace ws::sim
