#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"

namespace ws {

// A box collider: `size` along the object's own axes, scaled with it.
class BoxCollider : public Behaviour<BoxCollider, Collider> {
  public:
    static constexpr std::string_view kClassName = "BoxCollider";
    static void reflect(Reflect<BoxCollider>& r);

    glm::vec3 size{1.0f};

    Shape worldShape() const override;

  private:
    glm::vec4 sizeKey() const override { return glm::vec4(size, 0.0f); }
};

}  // namespace ws
