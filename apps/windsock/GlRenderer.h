#pragma once

#include "GlApi.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "DrawList.h"
#include "GlMesh.h"
#include "GlProgram.h"

namespace ws::desktop {

/// Draws a DrawList with OpenGL 3.3 core (within what OpenGL ES 3.0 offers): the land or the
/// ground plane, opaque meshes lit by the sun, hemisphere ambient and point lights, sorted by
/// shape and pattern, trees and buildings drawn instanced, the sky gradient and sun behind
/// whatever nothing covers, then translucent meshes and billboards back to front, all with
/// distance fog towards the horizon colour. Shapes and programs are made once in
/// the constructor; render() allocates nothing once its sort buffer has grown to the scene.
/// Needs a current 3.3 core context for its whole life; works on Mesa's llvmpipe.
class GlRenderer {
  public:
    static constexpr int kMaxLights = 16;

    /// Throws std::runtime_error when a shader fails to build.
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Draws the list into the current framebuffer, covering viewport (in pixels).
    void render(const DrawList& list, glm::ivec2 viewport);

    /// What GL_RENDERER and GL_VERSION report, e.g. "llvmpipe (LLVM 15.0.6, 256 bits), 4.5 ...".
    static std::string describeContext();

  private:
    struct LitUniforms {
        GLint model, viewProjection, normalMatrix, colour, pattern, textureOffset, textureTiling,
            emission, cameraPosition, sunDirection, sunColour, ambientSky, ambientGround,
            lightCount, lightPositionRange, lightColour, fogColour, fogRange;
    };
    struct SkyUniforms {
        GLint inverseViewProjection, cameraPosition, zenith, horizon, sunDirection, sunColour;
    };
    struct BillboardUniforms {
        GLint viewProjection, centre, size, cameraRight, cameraUp, tint, glow, cameraPosition,
            fogColour, fogRange;
    };
    /// A translucent mesh (billboard == false) or a billboard, with its distance to the camera.
    struct Translucent {
        float distance;
        std::uint32_t index;
        bool billboard;
    };

    void drawSky(const DrawList& list, const glm::mat4& viewProjection);
    void setFrameUniforms(const DrawList& list, const glm::mat4& viewProjection);
    void drawMesh(const MeshItem& item);
    void drawBillboard(const Billboard& billboard);

    GlProgram lit_;
    GlProgram sky_;
    GlProgram billboardProgram_;
    LitUniforms litUniforms_{};
    SkyUniforms skyUniforms_{};
    BillboardUniforms billboardUniforms_{};
    void drawDressing(const DrawList& list);
    void drawOpaque(const DrawList& list);

    std::array<GlMesh, kMeshKindCount> meshes_;
    /// The land and what stands on it, uploaded again when the list's dressing changes.
    GlMesh terrain_;
    std::uint32_t dressingVersion_ = 0;
    const WorldDressing* dressingSource_ = nullptr;
    /// Opaque meshes in drawing order: grouped by shape, then by pattern.
    std::vector<std::uint32_t> opaque_;
    GlMesh quad_;
    GLuint emptyVertexArray_ = 0;
    std::vector<Translucent> translucent_;
    std::array<glm::vec4, kMaxLights> lightPositionRange_{};
    std::array<glm::vec3, kMaxLights> lightColour_{};
};

}  // namespace ws::desktop
