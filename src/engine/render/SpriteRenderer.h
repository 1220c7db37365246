#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace ws {

// A flat picture drawn facing the camera at its object's position, tinted by `color` (RGBA).
class SpriteRenderer : public Behaviour<SpriteRenderer> {
  public:
    static constexpr std::string_view kClassName = "SpriteRenderer";

    glm::vec4 color{1.0f};
    glm::vec2 size{2.0f, 2.0f};

    static void reflect(Reflect<SpriteRenderer>& r) {
        r.field("color", &SpriteRenderer::color).field("size", &SpriteRenderer::size);
    }
};

}  // namespace ws
