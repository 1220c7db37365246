/*
 * Plays steps_ back through the cursor next_, which only moves forward, so the entries must be in
 * ascending step order.
 */
#include "sim/recording/RecordedControls.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/flight/Aircraft.h"
#include "engine/ui/ScrollBar.h"

namespace ws::sim {

RecordedControls::RecordedControls(std::vector<StepControls> steps, ScrollBar* lever)
    : steps_(std::move(steps)), lever_(lever) {
    wantFixedUpdate();
}

void RecordedControls::fixedUpdate() {
    Aircraft* aircraft = object().get<Aircraft>();
    const std::uint64_t step = engine().fixedStepCount();
    // Steps the recording skipped (the pilot was away) keep the controls as they are.
    while (next_ < steps_.size() && steps_[next_].step < step) {
        ++next_;
    }
    // With entries for steps 10, 11 and 15, step 12 finds the cursor at 15 and changes nothing
    // until step 15 comes. The cursor passes old entries even without an aircraft, so finished()
    // still turns true.
    if (!aircraft || next_ >= steps_.size() || steps_[next_].step != step) {
        return;
    }
    const StepControls& s = steps_[next_++];
    const FlightInputs& in = s.inputs;
    aircraft->overrideAssists(s.assists);
    aircraft->setStick(in.pitch, in.roll, in.yaw, s.keys);
    aircraft->setBrake(in.brake);
    aircraft->setThrottle(in.throttle);
    if (ScrollBar* lever = lever_.get()) {
        lever->setValue(in.throttle);
    }
}

}  // namespace ws::sim
