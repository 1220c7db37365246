#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace ws {

// A point light: colour, range and an intensity the game may change (blinking runway lights).
class Light : public Behaviour<Light> {
  public:
    static constexpr std::string_view kClassName = "Light";

    float intensity = 1.0f;
    float range = 10.0f;
    glm::vec3 color{1.0f, 0.9f, 0.6f};

    static void reflect(Reflect<Light>& r) {
        r.field("intensity", &Light::intensity).field("range", &Light::range);
        r.field("color", &Light::color);
    }
};

}  // namespace ws
