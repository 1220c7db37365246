#pragma once

#include <imgui.h>

#include <cstdint>

#include "frontend/render/GlApi.h"
#include "frontend/render/GlProgram.h"

namespace ws::desktop {

/// Draws Dear ImGui's draw data on the window's GL context in place of ImGui's own OpenGL
/// back end, with two programs: text samples the font atlas (one channel), while fills, lines
/// and arcs drawn under solidTexture() use a program that reads no texture at all. On a software
/// rasteriser the UI is fill-bound, and a filtered texture read at every pixel of every panel
/// was the larger part of its cost. The GL state the 3D renderer relies on is put back after.
class ImGuiGlRenderer {
  public:
    /// Builds the programs and uploads the font atlas of the current ImGui context, whose
    /// fonts must have been added; the atlas is given this renderer's texture.
    ImGuiGlRenderer();
    ~ImGuiGlRenderer();
    ImGuiGlRenderer(const ImGuiGlRenderer&) = delete;
    ImGuiGlRenderer& operator=(const ImGuiGlRenderer&) = delete;

    /// The texture id that marks untextured strokes (push it on a draw list around them).
    static ImTextureID solidTexture() { return reinterpret_cast<ImTextureID>(~std::intptr_t{0}); }

    void render(const ImDrawData& data);

  private:
    frontend::GlProgram textured_;
    frontend::GlProgram solid_;
    GLint texturedProjection_ = -1;
    GLint solidProjection_ = -1;
    GLuint font_ = 0;
    GLuint vertexArray_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLsizeiptr vertexBytes_ = 0;
    GLsizeiptr indexBytes_ = 0;
};

}  // namespace ws::desktop
