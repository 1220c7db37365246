#include "engine/flight/ThrottleInput.h"

#include "engine/core/SceneObject.h"
#include "engine/flight/Aircraft.h"
#include "engine/ui/ScrollBar.h"

namespace ws {

void ThrottleInput::update() {
    const ScrollBar* bar = scrollBar ? scrollBar.get() : object().get<ScrollBar>();
    Aircraft* plane = aircraft.get();
    if (bar && plane) {
        plane->setThrottle(bar->value());
    }
}

void ThrottleInput::reflect(Reflect<ThrottleInput>& r) {
    r.field("scrollBar", &ThrottleInput::scrollBar).field("aircraft", &ThrottleInput::aircraft);
}

}  // namespace ws
