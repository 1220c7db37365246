/*
 * Runs coroutines in reusable slots, each tied to an owner object and holding the wait its routine
 * last asked for. start takes over a frame and runs its first pass; later calls of resumeDue end
 * routines whose owner is gone or inactive and resume those whose wait is over. Endings go through
 * release, which puts off the work while the routine itself is running.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

namespace ws {

// Frame times summed in binary fractions land a hair short of a round wait (ten frames of 0.1 s
// make 0.9999999 s); a wait counts as over within a microsecond of its end.
constexpr double kTimeTolerance = 1e-6;

RoutineScheduler::~RoutineScheduler() {
    stopAll();
}

RoutineHandle RoutineScheduler::start(Routine routine, SceneObject& owner) {
    Routine::Handle frame = routine.release();
    if (!frame) {
        return {};
    }
    if (!owner.activeInHierarchy()) {
        // An inactive object runs no routines; the frame is dropped unstarted.
        frame.destroy();
        return {};
    }
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.frame = frame;
    slot.owner = owner.handle();
    slot.live = true;
    slot.stopRequested = false;
    ++live_;
    // Kept aside because the routine may end inside resume and its slot be taken by another before
    // the check below.
    const std::uint32_t generation = slot.generation;
    resume(index);
    if (!slots_[index].live || slots_[index].generation != generation) {
        return {};
    }
    return {index, generation};
}

void RoutineScheduler::resume(std::uint32_t index) {
    // While this is set, a stop from inside the routine only marks the slot, so the frame is not
    // destroyed under its own running code.
    slots_[index].running = true;
    Routine::Handle frame = slots_[index].frame;
    frame.resume();
    // The vector may have grown while the routine ran; index again.
    Slot& slot = slots_[index];
    slot.running = false;
    if (frame.done() || slot.stopRequested) {
        release(index);
        return;
    }
    const auto& promise = frame.promise();
    slot.kind = promise.waitKind;
    slot.suspendedAt = frame_;
    switch (slot.kind) {
        case WaitKind::GameSeconds:
            // The wait counts from the end of this pass: 0.5 s asked for at game time 12.0 wakes
            // at 12.5.
            slot.wake = clock_.gameTime() + promise.waitSeconds;
            break;
        case WaitKind::RealSeconds:
            slot.wake = clock_.realTime() + promise.waitSeconds;
            break;
        default:
            slot.wake = 0.0;
            break;
    }
}

void RoutineScheduler::release(std::uint32_t index) {
    Slot& slot = slots_[index];
    if (!slot.live) {
        return;
    }
    if (slot.running) {
        slot.stopRequested = true;
        return;
    }
    Routine::Handle frame = slot.frame;
    // The slot is emptied before the frame is destroyed, because that runs the destructors of the
    // routine's locals, which may call back in here. Raising the generation shuts out old handles:
    // one made for generation 1 no longer matches once the slot is at 2.
    slot = Slot{{}, {}, WaitKind::None, 0.0, 0, slot.generation + 1, false, false, false};
    free_.push_back(index);
    --live_;
    frame.destroy();
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (handle.index < slots_.size() && slots_[handle.index].generation == handle.generation) {
        release(handle.index);
    }
}

bool RoutineScheduler::running(RoutineHandle handle) const {
    return handle.index < slots_.size() && slots_[handle.index].live &&
           slots_[handle.index].generation == handle.generation &&
           !slots_[handle.index].stopRequested;
}

void RoutineScheduler::stopOwnedBy(const SceneObject& owner) {
    const Handle h = owner.handle();
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].live && slots_[i].owner == h) {
            release(i);
        }
    }
}

void RoutineScheduler::stopAll() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        release(i);
    }
}

bool RoutineScheduler::due(const Slot& slot) const {
    // Suspended in frame 10, a routine waits for frame 11 at the earliest; this also holds back
    // one started during the current pass.
    if (slot.suspendedAt >= frame_) {
        return false;
    }
    switch (slot.kind) {
        case WaitKind::GameSeconds:
            return clock_.gameTime() + kTimeTolerance >= slot.wake;
        case WaitKind::RealSeconds:
            return clock_.realTime() + kTimeTolerance >= slot.wake;
        default:
            return true;
    }
}

void RoutineScheduler::resumeDue() {
    // Goes by index because a resumed routine may start others and make slots_ reallocate; for the
    // same reason slot must not be used after resume.
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (!slot.live || slot.stopRequested) {
            continue;
        }
        auto* owner = static_cast<SceneObject*>(objecttable::find(slot.owner));
        // Tested before the wait, so the routine ends on this pass however long it still had to
        // sleep.
        if (!owner || !owner->activeInHierarchy()) {
            release(i);
            continue;
        }
        if (due(slot)) {
            resume(i);
        }
    }
}

}  // namespace ws
