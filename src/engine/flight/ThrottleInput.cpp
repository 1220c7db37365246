#include "engine/flight/ThrottleInput.h"

#include "engine/core/SceneObject.h"
#include "engine/flight/Aircraft.h"
#include "engine/ui/ScrollBar.h"

namespace ws {

void ThrottleInput::update() {
    ScrollBar* bar = scrollBar.get();
    if (!bar) {
        // The bar on this object, found once: components are only ever added after it, and a
        // bar destroyed leaves the handle stale, so the next frame looks again.
        bar = ownBar_.get();
        if (!bar) {
            bar = object().get<ScrollBar>();
            ownBar_ = Ref<ScrollBar>(bar);
        }
    }
    Aircraft* plane = aircraft.get();
    if (bar && plane) {
        plane->setThrottle(bar->value());
    }
}

void ThrottleInput::reflect(Reflect<ThrottleInput>& r) {
    r.field("scrollBar", &ThrottleInput::scrollBar).field("aircraft", &ThrottleInput::aircraft);
}

}  // namespace ws
