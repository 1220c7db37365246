#pragma once

#include "engine/core/Behaviour.h"

namespace ws {

// Notes in the log when the player's aircraft bumps into the solid object it sits on; a check
// that a piece of scenery really is solid to the aircraft.
class collision : public Behaviour<collision> {
  public:
    static constexpr std::string_view kClassName = "collision";

    void onCollisionEnter(Collider& other) override;
};

}  // namespace ws
