#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace ws::frontend {

/// How a billboard is filled: a solid tinted rectangle (a sprite without its image) or a soft
/// round glow added onto what is behind it (halos around lamps, markers).
/// Puff is a soft round blot blended over what is behind it (smoke); Ring is a hoop to fly
/// through (waypoints), its middle left clear. The values are the billboard shader's own codes.
enum class BillboardShape : std::uint8_t { Square, Glow, Puff, Ring };

/// A camera-facing quad, the drawing form of a scene sprite with its tint colour. Billboards are
/// sorted with the translucent meshes and drawn last, fogged like everything else.
struct Billboard {
    glm::vec3 position{0.0f};
    /// Width and height in world units.
    glm::vec2 size{1.0f};
    glm::vec4 tint{1.0f};
    BillboardShape shape = BillboardShape::Square;
};

}  // namespace ws::frontend
