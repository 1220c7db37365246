#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace ws::frontend {

/// Vertices and triangle indices of a shape, made on the CPU once and then uploaded as a GlMesh.
struct MeshData {
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec2 uv;
        /// Multiplies the material's colour; alpha fades a vertex out (the rim of a shadow).
        glm::vec4 colour{1.0f};
    };
    /// One copy of a mesh drawn many times in one call: at place.xyz, turned about the vertical
    /// by place.w radians, scaled by size.xyz, its colour darkened or brightened by size.w.
    struct Instance {
        glm::vec4 place{0.0f};
        glm::vec4 size{1.0f};
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace ws::frontend
