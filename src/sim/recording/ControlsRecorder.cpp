/*
 * Appends one entry per fixed update to the shared log, stamped with the engine's fixed step count
 * by which RecordedControls later matches it; an object without an Aircraft adds nothing.
 */
#include "sim/recording/ControlsRecorder.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/flight/Aircraft.h"

namespace ws::sim {

ControlsRecorder::ControlsRecorder(std::shared_ptr<Log> log) : log_(std::move(log)) {
    wantFixedUpdate();
}

void ControlsRecorder::fixedUpdate() {
    if (const Aircraft* aircraft = object().get<Aircraft>()) {
        log_->push_back({engine().fixedStepCount(), aircraft->inputs(), aircraft->assistsInEffect(),
                         aircraft->stickFromKeys()});
    }
}

}  // namespace ws::sim
