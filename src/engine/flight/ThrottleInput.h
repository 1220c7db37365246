#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/flight/Aircraft.h"
#include "engine/ui/ScrollBar.h"

namespace ws {

// The on-screen throttle lever: each frame it hands the value of a UI scroll bar to the aircraft
// as its throttle. Disabling it cuts the link, so whatever the bar shows afterwards no longer
// reaches the engine. The bar is the one on the same scene object unless the scene names another.
class ThrottleInput : public Behaviour<ThrottleInput> {
  public:
    static constexpr std::string_view kClassName = "ThrottleInput";

    // Handles: the aircraft may be despawned while the lever lives on.
    Ref<ScrollBar> scrollBar;
    Ref<Aircraft> aircraft;

    void update() override;

    static void reflect(Reflect<ThrottleInput>& r);

  private:
    Ref<ScrollBar> ownBar_;
};

}  // namespace ws
