#pragma once

#include <glm/vec2.hpp>

#include "frontend/render/GlApi.h"

namespace ws::web {

/// An off-screen colour and depth buffer the 3D scene is drawn into at a reduced resolution and
/// then stretched onto the canvas, so a slow device draws fewer 3D pixels while the UI over it
/// stays at the screen's full sharpness. Buffers are made at the first use and remade when the
/// size changes.
class SceneTarget {
  public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    /// Makes the target `size` pixels and binds it for drawing.
    void bind(glm::ivec2 size);
    /// Stretches what was drawn over the whole default framebuffer of `screen` pixels and binds
    /// that again.
    void present(glm::ivec2 screen);

  private:
    void release();

    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    glm::ivec2 size_{0};
};

}  // namespace ws::web
