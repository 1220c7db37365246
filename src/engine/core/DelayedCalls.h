#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ws {

class Clock;

// Calls a component's own handler, named by a string, after a span of game time. A call waits
// while the time scale is 0, fires no earlier than the next frame, and is dropped when its
// component has been destroyed.
class DelayedCalls {
  public:
    DelayedCalls(const Clock& clock, const std::uint64_t& frame) : clock_(clock), frame_(frame) {
        calls_.reserve(64);
    }

    void schedule(Component& target, const HandlerInfo& handler, double seconds);
    void runDue();
    std::size_t pending() const { return calls_.size(); }

  private:
    struct Call {
        Ref<Component> target;
        const HandlerInfo* handler;
        double due;
        std::uint64_t scheduledAt;
        bool done;
    };

    const Clock& clock_;
    const std::uint64_t& frame_;
    std::vector<Call> calls_;
};

}  // namespace ws
