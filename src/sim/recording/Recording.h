#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/PreferenceStore.h"
#include "sim/recording/InputEvent.h"
#include "sim/recording/StepControls.h"

namespace ws::sim {

// A recorded session: how it began (scene, picked level, ad mode, date, stored preferences),
// then frame by frame the real frame time, the inputs given before the frame and the controls
// set in each physics step of it, the inputs given after the last frame (a tap that ends a run
// still changes the state it ends in), and the fingerprint of the state it ended in.
struct Recording {
    // 2: call arguments and pref texts quoted, and the inputs after the last frame.
    // 3: the pilot's assists; a recording of an earlier version was flown without any.
    static constexpr int kVersion = 3;

    struct Frame {
        double seconds = 0.0;
        std::vector<InputEvent> events;
        std::vector<StepControls> steps;
    };

    std::string scene;
    int levelSelected = 0;
    int adMode = 1;
    int loadFrames = 1;
    std::optional<std::chrono::year_month_day> date;
    std::vector<std::pair<std::string, PreferenceValue>> prefs;
    FlightAssists assists = FlightAssists::none();
    std::vector<Frame> frames;
    std::vector<InputEvent> afterLastFrame;
    std::optional<std::uint64_t> endState;
};

}  // namespace ws::sim
