#pragma once

namespace ws {

// The game's class-level state, which outlives scene loads within a run: the level picked last
// and the shared controller references. A session (a run of the game) starts it afresh, so one
// process that plays several sessions, as the tests do, sees each begin like a new launch.
class GameStatics {
  public:
    static void reset();
};

}  // namespace ws
