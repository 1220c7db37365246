/*
 * Gives components their default update loops and passes enabling, delayed calls, routines and
 * removal on to the engine, which keeps the lists and queues behind them.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace ws {

Component::~Component() {
    // A component never attached to an object has no engine lists to leave.
    if (object_) {
        object_->engine().componentRemoved(*this);
    }
}

std::size_t Component::updateEachDense(Component* const* list, std::size_t begin, std::size_t end,
                                       const bool& changed) {
    for (std::size_t i = begin; i < end; ++i) {
        list[i]->update();
        if (changed) {
            // One past the step just run, so the caller finds the last stepped component at the
            // returned index minus one.
            return i + 1;
        }
    }
    return end;
}

void Component::updateEach(const std::vector<Component*>& list, std::size_t begin,
                           std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        // list[i] is read afresh each time because update() may grow the vector or null a slot.
        if (Component* c = list[i]; c && c->takesFrameSteps()) {
            c->update();
        }
    }
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    engine().refreshEnabled(*this);
}

void Component::invoke(std::string_view handler, float seconds) {
    engine().scheduleCall(*this, handler, seconds);
}

RoutineHandle Component::startRoutine(Routine routine) {
    return engine().routines().start(std::move(routine), *object_);
}

void Component::stopRoutine(RoutineHandle handle) {
    engine().routines().stop(handle);
}

}  // namespace ws
