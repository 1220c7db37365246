/*
 * Moves the character in two steps a frame: first the vertical speed kept in moveDirection, then a
 * push from the keys. The grounded test comes after the vertical move and chooses between jumping
 * or walking and the weaker air control.
 */
#include "presentation/CharacterMovement.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Keyboard.h"

namespace ws {

void CharacterMovement::start() {
    controller = object().get<CharacterController>();
}

void CharacterMovement::update() {
    if (!controller) {
        return;
    }
    const float dt = engine().clock().frameTime();
    const Keyboard& keys = engine().keyboard();

    // Gravity stops pulling at -gravity, a terminal speed; the last pull may overshoot it a bit.
    if (moveDirection.y > -gravity) {
        // With gravity 10 and a 0.02 s frame, -9.9 becomes -10.1 and then stays there.
        moveDirection.y -= gravity * dt;
    }
    controller->move(moveDirection * dt);

    const glm::quat facing = object().transform().rotation();
    const glm::vec3 forward = facing * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 left = facing * glm::vec3(-1.0f, 0.0f, 0.0f);

    if (controller->isGrounded()) {
        if (keys.wentDown("space")) {
            // Replaces the downward speed left from standing; the next frame's move lifts the
            // character, and this frame's walking is skipped.
            moveDirection.y = speed;
            return;
        }
        // One direction per frame, the first key held in this order: no diagonal walking.
        glm::vec3 velocity;
        if (keys.held("w")) {
            velocity = forward * speed;
        } else if (keys.held("s")) {
            velocity = forward * -speed;
        } else if (keys.held("a")) {
            velocity = left * speed;
        } else if (keys.held("d")) {
            velocity = left * -speed;
        } else {
            return;
        }
        // simpleMove is given a speed, so dt is left out here; move below takes a distance and
        // needs it.
        controller->simpleMove(velocity * runFactor());
    } else if (keys.held("w")) {
        controller->move(forward * dt * speed * runFactor());
    }
}

float CharacterMovement::runFactor() const {
    return engine().keyboard().held("left shift") ? kRunFactor : 1.0f;
}

void CharacterMovement::reflect(Reflect<CharacterMovement>& r) {
    r.field("speed", &CharacterMovement::speed);
    r.field("gravity", &CharacterMovement::gravity);
    r.field("controller", &CharacterMovement::controller);
    r.field("moveDirection", &CharacterMovement::moveDirection);
}

}  // namespace ws
