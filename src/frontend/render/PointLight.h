#pragma once

#include <glm/vec3.hpp>

namespace ws::frontend {

/// A point light that brightens geometry within its range. Intensity scales the colour, so a
/// blinking lamp is the same light with its intensity going between 0 and its peak; at 0 it
/// costs nothing visible. The renderer uses at most GlRenderer::kMaxLights of them, in list order.
struct PointLight {
    glm::vec3 position{0.0f};
    glm::vec3 colour{1.0f};
    float intensity = 1.0f;
    /// Distance in world units at which the light has faded out completely.
    float range = 10.0f;
};

}  // namespace ws::frontend
