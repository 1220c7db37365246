/*
 * Draws ImGui's finished draw data over the current framebuffer with OpenGL. The constructor
 * builds two programs on one vertex shader, uploads the font atlas as a single-channel texture and
 * records the vertex layout in a vertex array, so it needs both a current GL context and an ImGui
 * context. Each render() captures GL state in a SavedState, sets up blending and a projection,
 * then streams each draw list through one shared pair of buffers and issues its commands under
 * their own scissor rectangles. The SavedState puts the captured state back when render() returns.
 */
#include "ImGuiGlRenderer.h"

#include <cstddef>
#include <cstdint>

namespace ws::desktop {
namespace {

// Shared by both programs, so one vertex layout and one projection matrix serve textured and solid
// drawing alike.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform mat4 projection;
out vec2 fragUv;
out vec4 fragColour;
void main() {
    fragUv = uv;
    fragColour = colour;
    gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

// The atlas holds coverage only, so text takes its colour from the vertices.
constexpr const char* kTextured = R"(#version 330 core
in vec2 fragUv;
in vec4 fragColour;
uniform sampler2D atlas;
layout(location = 0) out vec4 outColour;
void main() {
    outColour = vec4(fragColour.rgb, fragColour.a * texture(atlas, fragUv).r);
}
)";

// For commands that need no atlas lookup: the vertex colour goes straight out, which spares a
// texture read per pixel.
constexpr const char* kSolid = R"(#version 330 core
in vec2 fragUv;
in vec4 fragColour;
layout(location = 0) out vec4 outColour;
void main() {
    outColour = fragColour;
}
)";

/// What the overlay changes of the GL state, captured before it draws and put back after.
struct SavedState {
    GLint program = 0;
    GLint vertexArray = 0;
    GLint arrayBuffer = 0;
    GLint activeTexture = 0;
    // The 2D texture bound to unit 0, which need not be the unit that was active.
    GLint texture = 0;
    GLint viewport[4] = {};
    GLint blendSourceRgb = 0;
    GLint blendDestRgb = 0;
    GLint blendSourceAlpha = 0;
    GLint blendDestAlpha = 0;
    GLboolean blend = GL_FALSE;
    GLboolean cull = GL_FALSE;
    GLboolean depth = GL_FALSE;
    GLboolean scissor = GL_FALSE;

    // The active unit is read before switching to unit 0; the other way round, the caller's unit
    // would be lost. Unit 0 then stays active, and it is the one the atlas sampler reads.
    SavedState() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSourceRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDestRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSourceAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDestAlpha);
        blend = glIsEnabled(GL_BLEND);
        cull = glIsEnabled(GL_CULL_FACE);
        depth = glIsEnabled(GL_DEPTH_TEST);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
    }

    ~SavedState() {
        glUseProgram(static_cast<GLuint>(program));
        glBindVertexArray(static_cast<GLuint>(vertexArray));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        // Goes back to unit 0, which is still active here, so this must come before the caller's
        // unit is made active again.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glBlendFuncSeparate(static_cast<GLenum>(blendSourceRgb), static_cast<GLenum>(blendDestRgb),
                            static_cast<GLenum>(blendSourceAlpha),
                            static_cast<GLenum>(blendDestAlpha));
        enable(GL_BLEND, blend);
        enable(GL_CULL_FACE, cull);
        enable(GL_DEPTH_TEST, depth);
        enable(GL_SCISSOR_TEST, scissor);
    }

    // A copy would restore the same state a second time, at a moment of its own.
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

    static void enable(GLenum capability, GLboolean on) {
        if (on == GL_TRUE) {
            glEnable(capability);
        } else {
            glDisable(capability);
        }
    }
};

}  // namespace

ImGuiGlRenderer::ImGuiGlRenderer() : textured_(kVertex, kTextured), solid_(kVertex, kSolid) {
    texturedProjection_ = textured_.uniform("projection");
    solidProjection_ = solid_.uniform("projection");
    textured_.use();
    // A sampler uniform is kept by its program, so unit 0 is set once here, while textured_ is in
    // use, and not per frame.
    glUniform1i(textured_.uniform("atlas"), 0);

    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "windsock";
    // Tells ImGui that draw commands may carry a vertex offset, so one list can exceed 65,536
    // vertices even with 16-bit indices. The draw call in render() must go on honouring VtxOffset
    // for this to hold.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGenTextures(1, &font_);
    glBindTexture(GL_TEXTURE_2D, font_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Atlas rows are width bytes with no padding. Under GL's default alignment of 4, a row of 510
    // bytes would be read as 512 and the glyphs would shear; the default is put back after the
    // upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    // The GL texture name itself serves as ImGui's texture id.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(font_)));

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    GLint previousArray = 0;
    GLint previousBuffer = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previousBuffer);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    // The index buffer binding is stored in the vertex array, so render() gets it back just by
    // binding vertexArray_. The array buffer binding is not, which is why render() binds that one
    // itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
    // Normalised, so the four colour bytes 0 to 255 reach the shader as 0.0 to 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    // The vertex array is unbound first, so nothing later disturbs the index buffer it recorded.
    glBindVertexArray(static_cast<GLuint>(previousArray));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(previousBuffer));
}

ImGuiGlRenderer::~ImGuiGlRenderer() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteTextures(1, &font_);
    // Clears the id so the atlas doesn't name a deleted texture; the ImGui context must therefore
    // outlive this object.
    ImGui::GetIO().Fonts->SetTexID(nullptr);
}

void ImGuiGlRenderer::render(const ImDrawData& data) {
    // Display size is in ImGui's units and the scale turns it into pixels: 800 at scale 2 gives
    // 1600. A minimised window can give zero, which would also divide by zero in the projection
    // below.
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    if (width <= 0 || height <= 0 || data.TotalVtxCount == 0) {
        return;
    }
    const SavedState saved;
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own source factor of one so that drawing over an opaque target leaves it
    // opaque: 0.5 over 1.0 gives 0.5 + 1.0 * 0.5 = 1.0, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);

    const float l = data.DisplayPos.x;
    const float r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y;
    const float b = data.DisplayPos.y + data.DisplaySize.y;
    // Column-major orthographic matrix with y pointing down. For an 800 by 600 display at the
    // origin, x = 0 maps to -1 and x = 800 to 2 - 1 = 1, while y = 0 maps to 1 and y = 600 to -2 +
    // 1 = -1.
    const float projection[16] = {
        2.0f / (r - l), 0.0f, 0.0f, 0.0f,  0.0f, 2.0f / (t - b),    0.0f,
        0.0f,           0.0f, 0.0f, -1.0f, 0.0f, (r + l) / (l - r), (t + b) / (b - t),
        0.0f,           1.0f};
    // Both programs get the matrix up front, so switching between them in the loop needs no
    // further uniforms.
    solid_.use();
    glUniformMatrix4fv(solidProjection_, 1, GL_FALSE, projection);
    textured_.use();
    glUniformMatrix4fv(texturedProjection_, 1, GL_FALSE, projection);
    glBindTexture(GL_TEXTURE_2D, font_);
    // Must match the program left in use above, since the loop calls use() only when this flag
    // changes.
    bool solid = false;

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    const ImVec2 clipOffset = data.DisplayPos;
    const ImVec2 clipScale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        const auto vertexBytes = static_cast<GLsizeiptr>(list.VtxBuffer.Size) *
                                 static_cast<GLsizeiptr>(sizeof(ImDrawVert));
        const auto indexBytes = static_cast<GLsizeiptr>(list.IdxBuffer.Size) *
                                static_cast<GLsizeiptr>(sizeof(ImDrawIdx));
        // The buffers only grow: after a list of 30,000 bytes, one of 10,000 reuses the same
        // storage.
        if (vertexBytes > vertexBytes_) {
            vertexBytes_ = vertexBytes;
            glBufferData(GL_ARRAY_BUFFER, vertexBytes_, nullptr, GL_STREAM_DRAW);
        }
        if (indexBytes > indexBytes_) {
            indexBytes_ = indexBytes;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes_, nullptr, GL_STREAM_DRAW);
        }
        // Each list overwrites the start of the same buffers. GL runs commands in order, so draws
        // already issued for the previous list still see their own data.
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, list.VtxBuffer.Data);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, list.IdxBuffer.Data);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback != nullptr) {
                continue;  // the overlay adds none
            }
            // Clip rectangles are in ImGui's units, offset by the display position. At scale 2
            // with no offset, 10 to 60 becomes pixels 20 to 120.
            const float minX = (cmd.ClipRect.x - clipOffset.x) * clipScale.x;
            const float minY = (cmd.ClipRect.y - clipOffset.y) * clipScale.y;
            const float maxX = (cmd.ClipRect.z - clipOffset.x) * clipScale.x;
            const float maxY = (cmd.ClipRect.w - clipOffset.y) * clipScale.y;
            if (maxX <= minX || maxY <= minY || cmd.ElemCount == 0) {
                continue;
            }
            // Any other id is drawn with the font atlas, because font_ is bound once before the
            // loop and not per command.
            const bool wantSolid = cmd.TextureId == solidTexture();
            if (wantSolid != solid) {
                solid = wantSolid;
                (solid ? solid_ : textured_).use();
            }
            // GL counts scissor rows from the bottom, ImGui from the top. With a height of 600, a
            // clip from y = 100 to 150 starts at 600 - 150 = 450 and is 50 tall.
            glScissor(static_cast<GLint>(minX),
                      static_cast<GLint>(static_cast<float>(height) - maxY),
                      static_cast<GLsizei>(maxX - minX), static_cast<GLsizei>(maxY - minY));
            const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
            // IdxOffset counts indices, so it is scaled to a byte offset into the bound index
            // buffer; VtxOffset is added to every index fetched.
            glDrawElementsBaseVertex(
                GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                reinterpret_cast<const void*>(static_cast<std::uintptr_t>(cmd.IdxOffset) *
                                              sizeof(ImDrawIdx)),
                static_cast<GLint>(cmd.VtxOffset));
        }
    }
}

}  // namespace ws::desktop
