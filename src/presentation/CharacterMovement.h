#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics/CharacterController.h"

namespace ws {

// A character on foot under keyboard control: walks in one direction at a time with w, s, a
// and d, runs with Left Shift, jumps with Space, and falls under its own gravity. It drives the
// character controller on its own object; in the air only w still pushes it on, so a walker who
// steps off a ledge forwards keeps going while one backing off drops straight down.
class CharacterMovement : public Behaviour<CharacterMovement> {
  public:
    static constexpr std::string_view kClassName = "CharacterMovement";
    static constexpr float kRunFactor = 2.0f;

    float speed = 7.0f;
    float gravity = 10.0f;

    void start() override;
    void update() override;

    static void reflect(Reflect<CharacterMovement>& r);

  private:
    float runFactor() const;

    CharacterController* controller = nullptr;
    // Only y, the vertical speed, ever changes. It is not reset on landing, so on the ground it
    // rests near -gravity and every frame presses the character onto the floor.
    glm::vec3 moveDirection{0.0f};
};

}  // namespace ws
