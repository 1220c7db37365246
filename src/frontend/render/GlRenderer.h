#pragma once

#include "frontend/render/GlApi.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "frontend/render/DrawList.h"
#include "frontend/render/GlMesh.h"
#include "frontend/render/GlProgram.h"
#include "frontend/render/ViewFrustum.h"

namespace ws::frontend {

/// Draws a DrawList with OpenGL 3.3 core (within what OpenGL ES 3.0 offers): the land or the
/// ground plane, opaque meshes lit by the sun, hemisphere ambient and point lights, sorted by
/// program and shape, trees and buildings drawn instanced, the sky gradient and sun behind
/// whatever nothing covers, then translucent meshes and billboards back to front, all with
/// distance fog towards the horizon colour. What lies outside the view is skipped (meshes,
/// pieces of the land, tiles of trees, billboards), and only surfaces a lamp reaches pay for
/// the point lights. Shapes and programs are made once in the constructor; render() allocates
/// nothing once its sort buffers have grown to the scene. Needs a current 3.3 core context for
/// its whole life; works on Mesa's llvmpipe, which is the renderer it is tuned for.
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
    /// Whether lamps light surfaces in daylight (see RenderScale::lampLight); in low light they
    /// always do.
    void setLampLight(bool inDaylight) { lampLightInDaylight_ = inDaylight; }

    /// What GL_RENDERER and GL_VERSION report, e.g. "llvmpipe (LLVM 15.0.6, 256 bits), 4.5 ...".
    static std::string describeContext();

  private:
    /// A surface is drawn in one of eight variants, its pattern with or without the point-light
    /// loop, so each pixel runs only the code its surface needs (a software rasteriser runs
    /// every branch of a shader for every pixel). Where no lamp reaches, sunlight is worked out
    /// at the corners (all but rippled water), leaving the pixels only pattern and fog.
    static constexpr int kLitVariantCount = 2 * 4;
    /// Variants whose pixels differ by a few instructions share a program, a uniform telling
    /// them apart (see litProgram), since each program costs a software rasteriser one to two
    /// MiB of memory however little it draws.
    static constexpr int kLitProgramCount = 7;
    /// Cells of the sky's grid across and down the screen, fine enough for its gradient and glow.
    static constexpr int kSkyColumns = 24;
    static constexpr int kSkyRows = 16;

    struct LitUniforms {
        GLint model, viewProjection, normalMatrix, colour, textureOffset, textureTiling, emission,
            cameraPosition, sunDirection, sunColour, ambientSky, ambientGround, lightCount,
            lightPositionRange, lightColour, fogColour, fogRange, checker;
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

    void drawSky(const DrawList& list, const glm::mat4& viewProjection, glm::ivec2 viewport);
    void gatherLights(const DrawList& list);
    void setFrameUniforms(const DrawList& list, const glm::mat4& viewProjection);
    void drawOpaque(const DrawList& list);
    void drawDressing(const DrawList& list);
    /// The land's pieces in view; `ready` marks the variants already given the land's uniforms.
    void drawLand(const DrawList& list, const MeshItem& land, unsigned& ready);
    void useLand(const MeshItem& land, int variant, unsigned& ready);
    void drawTranslucent(const DrawList& list, const glm::mat4& viewProjection);
    /// Binds the variant's program unless it is bound already.
    void useLit(int variant);
    /// The variant for a surface whose bounding sphere is given, lit only where a lamp reaches.
    int variantFor(SurfacePattern pattern, glm::vec3 centre, float radius) const;
    /// Whether the item can show; sets its bounding sphere.
    bool inView(const MeshItem& item, glm::vec3& centre, float& radius) const;
    void setItemUniforms(const MeshItem& item, int variant);
    void drawMesh(const MeshItem& item, int variant);
    void drawBillboard(const Billboard& billboard);

    std::array<GlProgram, kLitProgramCount> lit_;
    std::array<LitUniforms, kLitProgramCount> litUniforms_{};
    /// The lit program bound, or -1.
    int boundLit_ = -1;
    bool lampLightInDaylight_ = true;
    GlProgram sky_;
    GlProgram sunDisc_;
    GlProgram billboardProgram_;
    /// The sky grid's, then the sun disc's.
    std::array<SkyUniforms, 2> skyUniforms_{};
    BillboardUniforms billboardUniforms_{};

    std::array<GlMesh, kMeshKindCount> meshes_;
    /// How far each shape reaches from its own origin, for its bounding sphere.
    std::array<float, kMeshKindCount> meshReach_{};
    ViewFrustum frustum_;
    /// The land and what stands on it, uploaded again when the list's dressing changes.
    GlMesh terrain_;
    std::uint32_t dressingVersion_ = 0;
    const WorldDressing* dressingSource_ = nullptr;
    /// A box around every building of the dressing, in its own axes.
    glm::vec3 buildingsLo_{0.0f};
    glm::vec3 buildingsHi_{0.0f};
    /// Opaque meshes in drawing order, by program, then shape: each entry holds the program and
    /// shape in its high bits and the mesh's index in the list in its low 32.
    std::vector<std::uint64_t> opaque_;
    GlMesh quad_;
    GLuint emptyVertexArray_ = 0;
    std::vector<Translucent> translucent_;
    /// The point lights that reach into the view this frame.
    int lightCount_ = 0;
    std::array<glm::vec4, kMaxLights> lightPositionRange_{};
    std::array<glm::vec3, kMaxLights> lightColour_{};
};

}  // namespace ws::frontend
