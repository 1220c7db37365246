/*
 * Draws the 3D scene at the size the render scale picks and, when that is smaller than the screen,
 * stretches it over the window with one textured triangle. A frame goes through bind, the renderer
 * and then present; at full size it skips both and draws straight to the window. The buffers are
 * kept between frames until the size changes, while the stretch program and its vertex array, once
 * made, stay for the object's life.
 */
#include "frontend/render/SceneTarget.h"

namespace ws::frontend {
namespace {

// One triangle covering the screen, its corners from the vertex's index, so no buffer is read.
constexpr const char* kStretchVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The corners come out as (0,0), (2,0) and (0,2), so vUv runs from 0 to 1 over just the visible
// part of the triangle.
constexpr const char* kStretchFragment = R"(#version 330 core
uniform sampler2D uScene;
in vec2 vUv;
out vec4 fragColour;
void main() {
    fragColour = texture(uScene, vUv);
}
)";

}  // namespace

SceneTarget::~SceneTarget() {
    release();
    if (vertexArray_ != 0) {
        glDeleteVertexArrays(1, &vertexArray_);
    }
}

// Zeroing the size makes the next bind rebuild the buffers, even at the size used before.
void SceneTarget::release() {
    if (framebuffer_ != 0) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &colour_);
        glDeleteRenderbuffers(1, &depth_);
    }
    framebuffer_ = colour_ = depth_ = 0;
    size_ = {0, 0};
}

void SceneTarget::render(GlRenderer& renderer, const DrawList& list, glm::ivec2 screen,
                         RenderScale& scale) {
    scale.setScreen(screen);
    renderer.setLampLight(scale.lampLight());
    const glm::ivec2 scene = scale.sceneSize(screen);
    if (scene == screen) {
        // At the full resolution the scene goes straight onto the screen, and the buffers go.
        release();
        // The default framebuffer is bound at this point: present leaves it so, and deleting a
        // bound framebuffer falls back to it.
        renderer.render(list, screen);
        return;
    }
    bind(scene);
    renderer.render(list, scene);
    present(screen);
}

void SceneTarget::bind(glm::ivec2 size) {
    if (size != size_) {
        release();
        size_ = size;
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &colour_);
        glGenRenderbuffers(1, &depth_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // The default minifying filter expects mipmaps; with a single level the texture would be
        // incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void SceneTarget::present(glm::ivec2 screen) {
    if (!stretch_) {
        stretch_.emplace(kStretchVertex, kStretchFragment);
        sceneUniform_ = stretch_->uniform("uScene");
        glGenVertexArrays(1, &vertexArray_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
    // These states stay off afterwards, so later drawing has to enable what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    stretch_->use();
    glUniform1i(sceneUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    // The array holds no attributes, but a core profile refuses to draw without one bound.
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace ws::frontend
