#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "frontend/render/DrawList.h"
#include "frontend/render/GlApi.h"
#include "frontend/render/GlProgram.h"
#include "frontend/render/GlRenderer.h"
#include "frontend/render/RenderScale.h"

namespace ws::frontend {

/// An off-screen colour and depth buffer the 3D scene is drawn into at a reduced resolution and
/// then stretched onto the screen, so a slow device draws fewer 3D pixels while the UI over it
/// stays at the screen's full sharpness. The stretch is a textured pass rather than a blit, which
/// a multisampled window would refuse and SwiftShader scales more slowly. Buffers are made at the
/// first use and remade when the size changes; needs the GL context current for its whole life.
class SceneTarget {
  public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    /// Draws `list` over the whole default framebuffer of `screen` pixels, at the scene size and
    /// with the lamps' light `scale` gives (straight onto the screen at the full size), and
    /// leaves the default framebuffer bound for the UI.
    void render(GlRenderer& renderer, const DrawList& list, glm::ivec2 screen, RenderScale& scale);

  private:
    void bind(glm::ivec2 size);
    void present(glm::ivec2 screen);
    void release();

    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    GLuint vertexArray_ = 0;
    glm::ivec2 size_{0};
    std::optional<GlProgram> stretch_;
    GLint sceneUniform_ = -1;
};

}  // namespace ws::frontend
