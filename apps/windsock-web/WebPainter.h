#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "frontend/render/GlApi.h"
#include "frontend/render/GlProgram.h"
#include "frontend/ui/UiPainter.h"

struct stbtt_fontinfo;

namespace ws::web {

/// The page's painter: collects the UI's strokes as coloured, textured triangles and draws them
/// in one batch with a small GLES 3 shader. Text comes from a TrueType or TrueType-collection
/// font read with stb_truetype; each glyph is rasterised once, on first use, into a one-channel
/// atlas, so any character of the font (Chinese toasts included) shows without a prepared set.
/// Without a readable font it draws text as nothing and says so once.
class WebPainter final : public frontend::UiPainter {
  public:
    /// Glyphs are rasterised at this height and scaled when drawn.
    static constexpr float kFontPixels = 36.0f;
    static constexpr int kAtlasSize = 2048;

    explicit WebPainter(const std::string& fontPath);
    ~WebPainter() override;
    WebPainter(const WebPainter&) = delete;
    WebPainter& operator=(const WebPainter&) = delete;

    bool hasFont() const { return fontReady_; }
    /// The characters drawn so far that the font has no glyph for, each once.
    const std::vector<std::uint32_t>& missingGlyphs() const { return missingGlyphs_; }
    /// Lays `text` out as drawing it would; how many of its characters have no glyph.
    std::size_t checkGlyphs(std::string_view text);

    /// Starts a frame's batch for a drawing buffer of `pixels`, with `cssScale` window (CSS)
    /// pixels to one drawing-buffer pixel.
    void begin(glm::ivec2 pixels, float cssScale);
    /// Draws the batch over the current framebuffer.
    void end();

    void rectFilled(glm::vec2 min, glm::vec2 max, glm::vec4 colour, float rounding) override;
    void line(glm::vec2 from, glm::vec2 to, glm::vec4 colour, float thickness) override;
    void triangleFilled(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour) override;
    void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour,
                  float thickness) override;
    void arc(glm::vec2 centre, float radius, float fromRadians, float toRadians, glm::vec4 colour,
             float thickness, int segments) override;
    glm::vec2 textSize(float pixels, float wrapWidth, std::string_view text) override;
    void text(glm::vec2 topLeft, float pixels, glm::vec4 colour, std::string_view text,
              float wrapWidth) override;

  private:
    struct Vertex {
        float x, y, u, v;
        std::uint32_t colour;
    };
    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float left = 0, top = 0, width = 0, height = 0;  // at kFontPixels, from the pen
        float advance = 0;
    };
    /// One laid-out piece of text: the bytes of each line.
    struct Line {
        std::size_t begin;
        std::size_t end;
        float width;
    };

    const Glyph& glyph(std::uint32_t codepoint);
    float advanceOf(std::uint32_t codepoint, float k);
    void layout(float pixels, float wrapWidth, std::string_view text);
    void vertex(glm::vec2 p, glm::vec2 uv, std::uint32_t colour);
    void solidTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, std::uint32_t colour);

    std::vector<unsigned char> fontData_;
    std::unique_ptr<stbtt_fontinfo> fontInfo_;
    bool fontReady_ = false;
    float fontScale_ = 1.0f;
    float ascent_ = 0.0f;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    std::vector<std::uint32_t> missingGlyphs_;
    int shelfX_ = 2, shelfY_ = 2, shelfHeight_ = 0;
    std::vector<unsigned char> scratch_;

    frontend::GlProgram program_;
    GLint screenUniform_ = -1;
    GLuint vao_ = 0, buffer_ = 0, atlas_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Line> lines_;
    std::vector<glm::vec2> path_;
    glm::ivec2 pixels_{1, 1};
    float cssScale_ = 1.0f;
};

}  // namespace ws::web
