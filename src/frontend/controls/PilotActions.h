#pragma once

#include "engine/flight/FlightAssists.h"
#include "frontend/controls/PilotAxes.h"

namespace ws {
class Engine;
}

namespace ws::frontend {

/// What a player's controls may do to a level, whatever reads them (keyboard and controller on
/// the desktop, keyboard and touch in the browser): pause and resume through the level
/// controller's own handlers, hand the aircraft to the autopilot and take it back, move the
/// throttle lever and the stick. No game rule lives here: it only presses what a player would.
class PilotActions {
  public:
    /// Throttle travel per second at full throttle input (the whole lever in 2.5 s).
    static constexpr float kThrottleRate = 0.4f;

    /// A pause key toggles pause; a lost focus only pauses a running level.
    static void pauseOrResume(Engine& engine, bool pauseWanted, bool focusLost);
    /// Engages the level's autopilot, or disengages it when it flies.
    static void toggleAutopilot(Engine& engine);
    /// Moves the lever and the stick for `realSeconds`; a stick input takes the aircraft back
    /// from the autopilot. Nothing moves while game time stands still.
    /// The aircraft flies with the player's `assists`.
    static void fly(Engine& engine, const PilotAxes& axes, const FlightAssists& assists,
                    double realSeconds);
};

}  // namespace ws::frontend
