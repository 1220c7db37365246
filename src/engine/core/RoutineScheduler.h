#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ObjectTable.h"
#include "engine/core/Routine.h"

namespace ws {

class Clock;
class SceneObject;

// Owns every running routine's coroutine frame and resumes each when its wait is over. A routine
// belongs to a scene object and ends for good when that object becomes inactive in hierarchy or
// is destroyed; its frame is destroyed then (or right after its current pass, when it stops
// itself), never resumed afterwards. Every wait lasts at least until the next frame.
class RoutineScheduler {
  public:
    RoutineScheduler(const Clock& clock, const std::uint64_t& frame)
        : clock_(clock), frame_(frame) {
        slots_.reserve(64);
    }
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first pass at once; returns an empty handle when the routine finished within it.
    RoutineHandle start(Routine routine, SceneObject& owner);
    void stop(RoutineHandle handle);
    bool running(RoutineHandle handle) const;
    void stopOwnedBy(const SceneObject& owner);
    void stopAll();

    void resumeDue();
    std::size_t count() const { return live_; }

  private:
    struct Slot {
        Routine::Handle frame;
        Handle owner;
        WaitKind kind = WaitKind::None;
        double wake = 0.0;
        std::uint64_t suspendedAt = 0;
        std::uint32_t generation = 1;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
    };

    void resume(std::uint32_t index);
    void release(std::uint32_t index);
    bool due(const Slot& slot) const;

    const Clock& clock_;
    const std::uint64_t& frame_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

}  // namespace ws
