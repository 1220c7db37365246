/*
 * Paints a waypoint sprite red at start and green when the player enters, playing a clip on entry.
 * Leaving only writes to the log, so the colour is kept.
 */
#include "zones/triggerrrrrrtetttstt.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "shared/Tags.h"

namespace ws {

void triggerrrrrrtetttstt::start() {
    sprite->color = kRed;
}

void triggerrrrrrtetttstt::update() {
    timer += engine().clock().frameTime();
}

void triggerrrrrrtetttstt::onTriggerEnter(Collider& other) {
    // The sound comes ahead of the tag check, so a collider other than the player is heard but
    // changes neither the colour nor the log.
    planesource->clip = planeairportnear;
    planesource->play();
    if (other.object().tag() != tags::kPlayer) {
        return;
    }
    engine().log().write("triger is enter");
    sprite->color = kGreen;
}

void triggerrrrrrtetttstt::onTriggerExit(Collider& other) {
    if (other.object().tag() == tags::kPlayer) {
        engine().log().write("Exit");
    }
}

void triggerrrrrrtetttstt::reflect(Reflect<triggerrrrrrtetttstt>& r) {
    r.field("sprite", &triggerrrrrrtetttstt::sprite).field("timer", &triggerrrrrrtetttstt::timer);
    r.field("planeairportnear", &triggerrrrrrtetttstt::planeairportnear);
    r.field("planesource", &triggerrrrrrtetttstt::planesource);
}

}  // namespace ws
