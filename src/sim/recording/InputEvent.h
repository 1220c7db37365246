#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace ws::sim {

// One thing a player (or a tool standing in for one) did to the game between two frames.
struct InputEvent {
    enum class Kind {
        KeyDown,       // name: the key
        KeyUp,         // name: the key
        Tap,           // values.x, values.y: the point of the reference layout
        Drag,          // values.x: the throttle bar's new value
        Stick,         // values: pitch, roll, yaw of the active aircraft; keys: from keys
        Brake,         // values.x: 1 held, 0 released
        Call,          // name: "Class.handler"; argument when the handler takes one
        AutopilotOn,   // the level autopilot took the controls
        AutopilotOff,  // and gave them back
        Assists,       // name: the assists switched on from now, as FlightAssists::text()
    };

    Kind kind = Kind::Tap;
    std::string name;
    std::string argument;
    bool hasArgument = false;
    bool keys = false;
    glm::vec3 values{0.0f};
};

}  // namespace ws::sim
