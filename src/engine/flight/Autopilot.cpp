#include "engine/flight/Autopilot.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/flight/Aircraft.h"
#include "engine/ui/ScrollBar.h"

namespace ws {

Autopilot::Autopilot() {
    wantFixedUpdate();
}

void Autopilot::setPlan(FlightPlan plan) {
    law_ = AutopilotLaw(std::move(plan));
    // A new law knows nothing of the flight under way, so engaging again resets it to the
    // aircraft's present state.
    if (engaged) {
        engage();
    }
}

void Autopilot::fly(Aircraft& aircraft) {
    aircraft_ = &aircraft;
}

void Autopilot::useThrottleLever(ScrollBar& lever) {
    lever_ = &lever;
}

void Autopilot::engage() {
    Aircraft* aircraft = target();
    law_.reset(aircraft && !aircraft->model().state().onGround);
    if (aircraft) {
        // Its law is tuned to the bare aircraft: the player's assists stand aside while it flies.
        aircraft->overrideAssists(FlightAssists::none());
    }
    engaged = true;
    publish();
}

void Autopilot::disengage() {
    if (engaged) {
        if (Aircraft* aircraft = target()) {
            aircraft->setStick(0.0f, 0.0f, 0.0f);
            aircraft->setBrake(false);
            aircraft->overrideAssists(std::nullopt);
        }
    }
    engaged = false;
}

void Autopilot::fixedUpdate() {
    Aircraft* aircraft = target();
    if (!engaged || !aircraft) {
        return;
    }
    const FlightInputs in = law_.step(aircraft->model(), engine().clock().frameTime());
    aircraft->overrideAssists(FlightAssists::none());
    aircraft->setStick(in.pitch, in.roll, in.yaw);
    aircraft->setBrake(in.brake);
    if (ScrollBar* lever = lever_.get()) {
        lever->setValue(in.throttle);
    }
    // The lever is read once a frame, but the next physics step may come before the next
    // frame; handing the same value straight on keeps the flight independent of frame rate.
    aircraft->setThrottle(in.throttle);
    publish();
}

// Looked up at each use: the aircraft given to fly comes first, then one on the same object, which
// may be null.
Aircraft* Autopilot::target() const {
    if (Aircraft* aircraft = aircraft_.get()) {
        return aircraft;
    }
    return object().get<Aircraft>();
}

void Autopilot::publish() {
    const std::string_view name = phaseName(law_.phase());
    if (phase != name) {
        phase = name;
    }
    nextWaypoint = law_.nextWaypoint();
    waypointsHit = law_.waypointsHit();
    lowestAltitude = law_.lowestAltitude();
}

void Autopilot::reflect(Reflect<Autopilot>& r) {
    r.field("engaged", &Autopilot::engaged).field("phase", &Autopilot::phase);
    r.field("nextWaypoint", &Autopilot::nextWaypoint)
        .field("waypointsHit", &Autopilot::waypointsHit);
    r.field("lowestAltitude", &Autopilot::lowestAltitude);
    // Switch through these rather than by writing engaged, which would skip the law's reset and
    // the centring of the stick.
    r.handler("engage", &Autopilot::engage).handler("disengage", &Autopilot::disengage);
}

}  // namespace ws
