#include "presentation/lightstimer.h"

#include "engine/core/Engine.h"

namespace ws {

void lightstimer::start() {
    setIntensity(kDim);
}

void lightstimer::update() {
    timerlight += engine().clock().frameTime();
    if (timerlight > kBrightAfter) {
        setIntensity(kBright);
    }
    // A long frame may pass both marks at once; the cycle then ends dim, and the overshoot is
    // dropped rather than carried into the next cycle.
    if (timerlight > kCycleEnd) {
        setIntensity(kDim);
        timerlight = 0.0f;
    }
}

void lightstimer::setIntensity(float intensity) {
    for (std::size_t i = 0; i < kDriven; ++i) {
        lights[i]->intensity = intensity;
    }
}

void lightstimer::reflect(Reflect<lightstimer>& r) {
    r.field("lights", &lightstimer::lights);
    r.field("timerlight", &lightstimer::timerlight);
}

}  // namespace ws
