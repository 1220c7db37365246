#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "sim/recording/StepControls.h"

namespace ws::sim {

// Rides on an aircraft behind whatever flies it and notes, at the end of every physics step's
// pilot work, the controls the aircraft will fly the next step with. The notes go to a log shared
// with the session recorder, so neither needs to outlive the other.
class ControlsRecorder : public Behaviour<ControlsRecorder> {
  public:
    static constexpr std::string_view kClassName = "ControlsRecorder";
    using Log = std::vector<StepControls>;

    explicit ControlsRecorder(std::shared_ptr<Log> log);

    void fixedUpdate() override;

  private:
    std::shared_ptr<Log> log_;
};

}  // namespace ws::sim
