#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace ws {

// Marks its scene object, and everything under it, as a body that moves: an aircraft, a walking
// character, a probe. Colliders with no body above them are static scenery, which triggers do
// not sense unless the trigger itself rides on a body.
class Body : public Behaviour<Body> {
  public:
    static constexpr std::string_view kClassName = "Body";

    void awake() override;
};

}  // namespace ws
