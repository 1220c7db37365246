#pragma once

#include <string>

#include "sim/recording/InputEvent.h"

namespace ws {
class Engine;
}

namespace ws::sim {

// Gives one input to the running game the way its source did: keys to the keyboard, taps to the
// topmost UI element under the point, drags to the active aircraft's throttle bar, stick and
// brake to the active aircraft, calls to the first component of the class. Live sessions and
// replays both go through it, so a replay does exactly what the live input did. The autopilot
// events are the caller's to handle.
class InputPlayer {
  public:
    // An empty text when the input was given, else what kept it from the game (no such
    // component or handler, no aircraft to drag the throttle of).
    static std::string apply(Engine& engine, const InputEvent& event);
};

}  // namespace ws::sim
