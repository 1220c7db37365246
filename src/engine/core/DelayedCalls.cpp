#include "engine/core/DelayedCalls.h"

#include <algorithm>
#include <string>

#include "engine/core/Clock.h"

namespace ws {

void DelayedCalls::schedule(Component& target, const HandlerInfo& handler, double seconds) {
    calls_.push_back(
        {Ref<Component>(&target), &handler, clock_.gameTime() + seconds, frame_, false});
}

void DelayedCalls::runDue() {
    static const std::string kNoArgument;
    // Calls scheduled by a handler join the list and are looked at in this pass too, but none
    // fires in the frame it was scheduled in.
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        Call& call = calls_[i];
        Component* target = call.target.get();
        if (!target) {
            call.done = true;
            continue;
        }
        if (call.scheduledAt >= frame_ || clock_.gameTime() + 1e-6 < call.due) {
            continue;
        }
        call.done = true;
        const HandlerInfo* handler = call.handler;
        handler->call(*target, kNoArgument);
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.done; }),
                 calls_.end());
}

}  // namespace ws
