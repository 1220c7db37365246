#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "sim/recording/StepControls.h"

namespace ws {
class ScrollBar;
}

namespace ws::sim {

// Stands in for the pilot of a recorded flight: at each physics step it sets the aircraft's
// stick, brake and throttle (and the throttle lever, as the pilot's hand moved it) to what was
// recorded for that step, so the aircraft flies the recorded flight again without the autopilot.
class RecordedControls : public Behaviour<RecordedControls> {
  public:
    static constexpr std::string_view kClassName = "RecordedControls";

    RecordedControls(std::vector<StepControls> steps, ScrollBar* lever);

    bool finished() const { return next_ >= steps_.size(); }
    void fixedUpdate() override;

  private:
    std::vector<StepControls> steps_;
    std::size_t next_ = 0;
    Ref<ScrollBar> lever_;
};

}  // namespace ws::sim
