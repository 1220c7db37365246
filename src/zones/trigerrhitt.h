#pragma once

#include "engine/core/Behaviour.h"

namespace ws {

// The waypoint hint zone ahead of the first waypoints: anything flying into it puts up the
// hit-the-waypoints prompt, and only the player's aircraft flying out takes it down again.
class trigerrhitt : public Behaviour<trigerrhitt> {
  public:
    static constexpr std::string_view kClassName = "trigerrhitt";

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace ws
