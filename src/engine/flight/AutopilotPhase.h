#pragma once

#include <string_view>

namespace ws {

// What the autopilot is doing, in the order a flight goes through them; a go-around leads back
// to the approach.
enum class AutopilotPhase {
    Idle,
    TakeoffRoll,
    Climb,
    Enroute,
    Approach,
    Final,
    Flare,
    Rollout,
    GoAround,
    Stopped,
};

constexpr std::string_view phaseName(AutopilotPhase phase) {
    switch (phase) {
        case AutopilotPhase::Idle:
            return "Idle";
        case AutopilotPhase::TakeoffRoll:
            return "TakeoffRoll";
        case AutopilotPhase::Climb:
            return "Climb";
        case AutopilotPhase::Enroute:
            return "Enroute";
        case AutopilotPhase::Approach:
            return "Approach";
        case AutopilotPhase::Final:
            return "Final";
        case AutopilotPhase::Flare:
            return "Flare";
        case AutopilotPhase::Rollout:
            return "Rollout";
        case AutopilotPhase::GoAround:
            return "GoAround";
        case AutopilotPhase::Stopped:
            return "Stopped";
    }
    return "Idle";
}

}  // namespace ws
