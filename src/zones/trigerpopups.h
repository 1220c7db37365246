#pragma once

#include "engine/core/Behaviour.h"

namespace ws {

// The popup-clearing zone just past the lift-off point. Until the aircraft gets there the pilot
// sees how to take off (tilt back, throttle up); flying into it clears those hints.
class trigerpopups : public Behaviour<trigerpopups> {
  public:
    static constexpr std::string_view kClassName = "trigerpopups";

    void start() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace ws
