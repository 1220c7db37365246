#pragma once

#include <functional>
#include <utility>

#include "engine/core/Ref.h"

namespace ws {

// Ad callbacks may arrive after the scene that asked for them has been unloaded. These wrap a
// callback so it reaches its scene object or component only while that still exists, and
// otherwise does nothing (or only the work that needs no target).

// f(target) runs only while the target is alive.
template <class T, class F>
std::function<void()> guarded(Ref<T> target, F f) {
    return [target, f = std::move(f)]() mutable {
        if (T* object = target.get()) {
            f(*object);
        }
    };
}

// first() always runs, for work that outlives the scene (a preference write, say); then
// f(target) runs only while the target is alive. first may destroy the target.
template <class T, class First, class F>
std::function<void()> guarded(Ref<T> target, First first, F f) {
    return [target, first = std::move(first), f = std::move(f)]() mutable {
        first();
        if (T* object = target.get()) {
            f(*object);
        }
    };
}

}  // namespace ws
