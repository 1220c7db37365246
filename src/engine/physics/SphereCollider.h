#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"

namespace ws {

// A ball collider. Scaled unevenly it stays a ball, as large as its largest scale makes it.
class SphereCollider : public Behaviour<SphereCollider, Collider> {
  public:
    static constexpr std::string_view kClassName = "SphereCollider";
    static void reflect(Reflect<SphereCollider>& r);

    float radius = 0.5f;

    Shape worldShape() const override;

  private:
    glm::vec4 sizeKey() const override { return glm::vec4(radius, 0.0f, 0.0f, 0.0f); }
};

}  // namespace ws
