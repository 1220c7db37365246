#pragma once

#include <cstdint>

#include "engine/flight/FlightAssists.h"
#include "engine/flight/FlightInputs.h"

namespace ws::sim {

// What a pilot set on the aircraft in one physics step, and which step that was (the engine's
// count of physics steps), so a replay can set the same at the same step.
struct StepControls {
    std::uint64_t step = 0;
    FlightInputs inputs;
    // What the aircraft flew the step with beside the controls: its assists, and whether the
    // stick came from keys.
    FlightAssists assists = FlightAssists::none();
    bool keys = false;
};

}  // namespace ws::sim
