/*
 * Draws the UI as one batch of coloured, textured triangles. Shape and text calls between begin()
 * and end() append vertices, converted from CSS to device pixels on the way in, and end() uploads
 * and draws them together, so what was added later lies on top. Text is first split into lines_,
 * and its glyphs are rasterised into a shared one-channel atlas when first needed. Solid shapes
 * sample a white spot in that same atlas, which lets everything go through one shader and one
 * texture.
 */
#include "WebPainter.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace ws::web {
namespace {

// Maps pixels with y pointing down to clip space with y pointing up: on an 800 x 600 screen, (0,
// 0) becomes (-1, 1) and (800, 600) becomes (1, -1).
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
uniform vec2 screen;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = uv;
    vColour = colour;
    gl_Position = vec4(position.x / screen.x * 2.0 - 1.0, 1.0 - position.y / screen.y * 2.0, 0.0, 1.0);
}
)";

// The atlas's red channel is coverage and scales the alpha only, so glyph edges fade without
// darkening the colour.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
uniform sampler2D atlas;
out vec4 fragment;
void main() {
    fragment = vec4(vColour.rgb, vColour.a * texture(atlas, vUv).r);
}
)";

constexpr float kTurn = 6.2831853f;
// The atlas's top-left texels are white: solid shapes sample there.
constexpr glm::vec2 kSolid{1.0f / WebPainter::kAtlasSize, 1.0f / WebPainter::kAtlasSize};

// Red goes in the lowest byte, which on a little-endian machine gives the memory order r, g, b, a
// that the colour attribute reads. Values outside 0..1 are clamped, and 0.5 rounds to 128.
std::uint32_t pack(const glm::vec4& c) {
    const auto byte = [](float f) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

/// The code point at `i` of UTF-8 `text`, moving `i` past it; U+FFFD for a broken sequence.
std::uint32_t nextCodepoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F
    // leaves 2; the next two bytes add 0x02 and 0x2C, giving U+20AC.
    std::uint32_t cp = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (; extra > 0; --extra) {
        // The byte that does not fit is left unread, so decoding resumes there with a new
        // character.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        cp = cp << 6 | (static_cast<unsigned char>(text[i++]) & 0x3Fu);
    }
    return cp;
}

bool breaksAnywhere(std::uint32_t cp) {
    return cp >= 0x2E80;  // CJK text wraps between any two characters
}

}  // namespace

// Needs a current GL context. An unreadable font is not fatal: fontReady_ stays false, shapes
// still draw and text() returns early.
WebPainter::WebPainter(const std::string& fontPath)
    : fontInfo_(std::make_unique<stbtt_fontinfo>()) {
    std::ifstream file(fontPath, std::ios::binary);
    fontData_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const int offset = fontData_.empty() ? -1 : stbtt_GetFontOffsetForIndex(fontData_.data(), 0);
    // The font info keeps pointing into fontData_, so those bytes must neither move nor be freed
    // while glyphs are still being made.
    fontReady_ = offset >= 0 && stbtt_InitFont(fontInfo_.get(), fontData_.data(), offset) != 0;
    if (fontReady_) {
        // Glyphs are rasterised at this one size, and other text sizes stretch the same bitmaps by
        // pixels / kFontPixels.
        fontScale_ = stbtt_ScaleForPixelHeight(fontInfo_.get(), kFontPixels);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(fontInfo_.get(), &ascent, &descent, &gap);
        ascent_ = static_cast<float>(ascent) * fontScale_;
    } else {
        std::fprintf(stderr, "windsock: font %s could not be read; text will not show\n",
                     fontPath.c_str());
    }

    program_ = frontend::GlProgram(kVertexShader, kFragmentShader);
    screenUniform_ = program_.uniform("screen");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE turns the four bytes into 0..1 floats, undoing pack().
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    glBindVertexArray(0);

    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // WebGL clears a texture made without pixels, so only the white corner is sent: the page
    // does not copy megabytes of zeros to the GPU before its first frame.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 nullptr);
    const unsigned char white[4] = {255, 255, 255, 255};
    // kSolid is the corner where these four texels meet, so linear filtering there blends white
    // with white and coverage is exactly 1.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 2, 2, GL_RED, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    vertices_.reserve(16384);
}

WebPainter::~WebPainter() {
    glDeleteTextures(1, &atlas_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

// Looks the code point up, or measures and rasterises it once. The result is stored even when
// there is no bitmap, so a missing character is recorded and reported a single time.
const WebPainter::Glyph& WebPainter::glyph(std::uint32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) {
        return it->second;
    }
    Glyph g;
    if (fontReady_) {
        stbtt_fontinfo& info = *fontInfo_;
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
        // Index 0 is the font's own missing-character glyph, and the code goes on to measure and
        // draw that. Control characters are left out of the report.
        if (index == 0 && codepoint >= 0x20) {
            // The page's font holds only the game's own characters; one beyond them is a text
            // the font's build step did not see.
            missingGlyphs_.push_back(codepoint);
            std::fprintf(stderr, "windsock: the page's font has no glyph for U+%04X\n",
                         static_cast<unsigned>(codepoint));
        }
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
        g.advance = static_cast<float>(advance) * fontScale_;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // The box is relative to the baseline with y down, so y0 is negative for the parts above
        // it.
        stbtt_GetGlyphBitmapBox(&info, index, fontScale_, fontScale_, &x0, &y0, &x1, &y1);
        const int w = x1 - x0;
        const int h = y1 - y0;
        // A space has an empty box: it takes no atlas room and only its advance counts.
        if (w > 0 && h > 0) {
            // Glyphs fill rows from left to right, and a new row starts below the tallest glyph of
            // the last one. The two-texel gaps keep linear filtering from picking up a neighbour:
            // a glyph 30 wide at x 100 puts the next at 132.
            if (shelfX_ + w + 2 > kAtlasSize) {
                shelfX_ = 2;
                shelfY_ += shelfHeight_ + 2;
                shelfHeight_ = 0;
            }
            // When no height is left, the glyph keeps width 0: text() draws nothing for it but
            // still moves on by its advance.
            if (shelfY_ + h + 2 <= kAtlasSize) {
                scratch_.assign(static_cast<std::size_t>(w) * h, 0);
                stbtt_MakeGlyphBitmap(&info, scratch_.data(), w, h, w, fontScale_, fontScale_,
                                      index);
                glBindTexture(GL_TEXTURE_2D, atlas_);
                // Rows are exactly w bytes long. The default alignment of 4 would misread bitmaps
                // whose width is not a multiple of four.
                glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, w, h, GL_RED, GL_UNSIGNED_BYTE,
                                scratch_.data());
                const float size = kAtlasSize;
                g.u0 = static_cast<float>(shelfX_) / size;
                g.v0 = static_cast<float>(shelfY_) / size;
                g.u1 = static_cast<float>(shelfX_ + w) / size;
                g.v1 = static_cast<float>(shelfY_ + h) / size;
                g.left = static_cast<float>(x0);
                g.top = static_cast<float>(y0);
                g.width = static_cast<float>(w);
                g.height = static_cast<float>(h);
                shelfX_ += w + 2;
                shelfHeight_ = std::max(shelfHeight_, h);
            }
        }
    }
    return glyphs_.emplace(codepoint, g).first->second;
}

float WebPainter::advanceOf(std::uint32_t codepoint, float k) {
    return glyph(codepoint).advance * k;
}

// Splits the text into lines_, as byte ranges into it with their widths. A wrapWidth of 0 breaks
// at newlines only. lines_ is shared by measuring and drawing, so each call overwrites the last
// result.
void WebPainter::layout(float pixels, float wrapWidth, std::string_view text) {
    lines_.clear();
    const float k = pixels / kFontPixels;
    std::size_t lineStart = 0;
    float width = 0.0f;
    std::size_t breakAt = std::string_view::npos;  // byte after the last break opportunity
    float widthAtBreak = 0.0f;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t at = i;
        const std::uint32_t cp = nextCodepoint(text, i);
        if (cp == '\n') {
            lines_.push_back({lineStart, at, width});
            lineStart = i;
            width = 0.0f;
            breakAt = std::string_view::npos;
            continue;
        }
        const float advance = advanceOf(cp, k);
        // Requiring a character already on the line lets one wider than wrapWidth stand alone, and
        // keeps the loop from pushing empty lines for ever.
        if (wrapWidth > 0.0f && width + advance > wrapWidth && at > lineStart) {
            // A space that does not fit ends the line and is dropped, so it neither adds width nor
            // starts the next one.
            if (cp == ' ') {
                lines_.push_back({lineStart, at, width});
                lineStart = i;
                width = 0.0f;
                breakAt = std::string_view::npos;
                continue;
            }
            // Goes back to the last break and reads on from there. With characters 10 wide and a
            // limit of 50, "abc defg" overflows at "e": the line "abc" is stored with width 30,
            // and reading resumes at "d".
            if (breakAt != std::string_view::npos && breakAt > lineStart) {
                lines_.push_back({lineStart, breakAt, widthAtBreak});
                // Start again after the break, skipping the spaces there.
                i = breakAt;
                while (i < text.size() && text[i] == ' ') {
                    ++i;
                }
                lineStart = i;
                width = 0.0f;
                breakAt = std::string_view::npos;
                continue;
            }
            // With no earlier break to return to, the line is cut right before this character,
            // whose advance is then added to the new line.
            if (breaksAnywhere(cp) || breakAt == std::string_view::npos) {
                lines_.push_back({lineStart, at, width});
                lineStart = at;
                width = 0.0f;
            }
        }
        // The break lies before the space and the saved width leaves it out, so a wrapped line's
        // width has no trailing blank.
        if (cp == ' ') {
            breakAt = at;
            widthAtBreak = width;
        } else if (breaksAnywhere(cp)) {
            breakAt = at;
            widthAtBreak = width;
        }
        width += advance;
    }
    // Runs even for empty text, so there is at least one line, and a trailing newline gives an
    // empty last line.
    lines_.push_back({lineStart, text.size(), width});
}

std::size_t WebPainter::checkGlyphs(std::string_view text) {
    // Called for its side effect: measuring looks up the glyphs, which fills missingGlyphs_. The
    // lines themselves are not used.
    layout(kFontPixels, 0.0f, text);
    std::size_t missing = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t cp = nextCodepoint(text, i);
        // missingGlyphs_ holds a code point at most once, so this adds 1 for each occurrence in
        // the text: a missing character used twice counts 2.
        missing +=
            static_cast<std::size_t>(std::count(missingGlyphs_.begin(), missingGlyphs_.end(), cp));
    }
    return missing;
}

// Lines are spaced by the text size itself, so three lines at 16 pixels are 48 high. text() uses
// the same layout and spacing, so equal arguments give matching results.
glm::vec2 WebPainter::textSize(float pixels, float wrapWidth, std::string_view text) {
    layout(pixels, wrapWidth, text);
    float widest = 0.0f;
    for (const Line& line : lines_) {
        widest = std::max(widest, line.width);
    }
    return {widest, pixels * static_cast<float>(lines_.size())};
}

void WebPainter::text(glm::vec2 topLeft, float pixels, glm::vec4 colour, std::string_view text,
                      float wrapWidth) {
    if (!fontReady_) {
        return;
    }
    layout(pixels, wrapWidth, text);
    const float k = pixels / kFontPixels;
    const std::uint32_t packed = pack(colour);
    float y = topLeft.y;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const Line line = lines_[l];
        float x = topLeft.x;
        std::size_t i = line.begin;
        while (i < line.end) {
            const std::uint32_t cp = nextCodepoint(text, i);
            const Glyph& g = glyph(cp);
            if (g.width > 0.0f) {
                // y is the top of the line and the baseline lies ascent_ * k below it. With an
                // ascent of 40, a glyph top of -30 and k of 0.5, the bitmap starts 5 pixels below
                // y.
                const glm::vec2 a(x + g.left * k, y + (ascent_ + g.top) * k);
                const glm::vec2 b = a + glm::vec2(g.width, g.height) * k;
                vertex(a, {g.u0, g.v0}, packed);
                vertex({b.x, a.y}, {g.u1, g.v0}, packed);
                vertex(b, {g.u1, g.v1}, packed);
                vertex(a, {g.u0, g.v0}, packed);
                vertex(b, {g.u1, g.v1}, packed);
                vertex({a.x, b.y}, {g.u0, g.v1}, packed);
            }
            x += g.advance * k;
        }
        y += pixels;
    }
}

void WebPainter::begin(glm::ivec2 pixels, float cssScale) {
    // A side of at least 1 keeps the shader from dividing by zero when the canvas has no size.
    pixels_ = glm::max(pixels, glm::ivec2(1));
    cssScale_ = cssScale;
    vertices_.clear();
}

void WebPainter::end() {
    if (vertices_.empty()) {
        return;
    }
    glViewport(0, 0, pixels_.x, pixels_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha is blended with its own factors so that an opaque canvas stays opaque:
    // half-transparent over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5
    // = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(screenUniform_, static_cast<float>(pixels_.x), static_cast<float>(pixels_.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    // Blending goes off again and depth writes come back on, without which a later depth clear
    // would do nothing. Depth testing and face culling stay off after this call.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void WebPainter::vertex(glm::vec2 p, glm::vec2 uv, std::uint32_t colour) {
    vertices_.push_back({p.x * cssScale_, p.y * cssScale_, uv.x, uv.y, colour});
}

void WebPainter::solidTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, std::uint32_t colour) {
    vertex(a, kSolid, colour);
    vertex(b, kSolid, colour);
    vertex(c, kSolid, colour);
}

void WebPainter::rectFilled(glm::vec2 min, glm::vec2 max, glm::vec4 colour, float rounding) {
    const std::uint32_t packed = pack(colour);
    // The radius is held to half the shorter side so that opposite corners cannot overlap. min
    // must not exceed max on either axis, as the clamp needs an upper bound of at least 0.
    const float r = std::clamp(rounding, 0.0f, 0.5f * std::min(max.x - min.x, max.y - min.y));
    if (r < 0.5f) {
        solidTriangle(min, {max.x, min.y}, max, packed);
        solidTriangle(min, max, {min.x, max.y}, packed);
        return;
    }
    // A fan from the middle round the four rounded corners.
    path_.clear();
    // Larger corners get more steps: radius 10 gives 5 steps, so 6 points per corner and 24
    // triangles in all.
    const int steps = std::clamp(static_cast<int>(r / 2.0f), 3, 10);
    // The order matches the angles below: the first corner, top right, starts pointing straight
    // up, and with y down the path runs clockwise on screen.
    const glm::vec2 centres[4] = {{max.x - r, min.y + r},
                                  {max.x - r, max.y - r},
                                  {min.x + r, max.y - r},
                                  {min.x + r, min.y + r}};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = (static_cast<float>(corner) - 1.0f) * kTurn * 0.25f;
        for (int s = 0; s <= steps; ++s) {
            const float t = start + kTurn * 0.25f * static_cast<float>(s) / steps;
            path_.push_back(centres[corner] + r * glm::vec2(std::cos(t), std::sin(t)));
        }
    }
    const glm::vec2 middle = 0.5f * (min + max);
    // The remainder joins the last point to the first and closes the outline.
    for (std::size_t i = 0; i < path_.size(); ++i) {
        solidTriangle(middle, path_[i], path_[(i + 1) % path_.size()], packed);
    }
}

void WebPainter::line(glm::vec2 from, glm::vec2 to, glm::vec4 colour, float thickness) {
    const glm::vec2 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // A line without length has no direction, and dividing by it would give invalid vertices.
    if (length <= 0.0f) {
        return;
    }
    // The perpendicular at half the thickness: from (0, 0) to (10, 0) with thickness 4 it is (0,
    // 2), giving a band 4 wide that ends flush with both points.
    const glm::vec2 across = glm::vec2(-along.y, along.x) / length * (0.5f * thickness);
    const std::uint32_t packed = pack(colour);
    solidTriangle(from + across, to + across, to - across, packed);
    solidTriangle(from + across, to - across, from - across, packed);
}

void WebPainter::triangleFilled(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour) {
    solidTriangle(a, b, c, pack(colour));
}

void WebPainter::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour,
                          float thickness) {
    line(a, b, colour, thickness);
    line(b, c, colour, thickness);
    line(c, a, colour, thickness);
}

void WebPainter::arc(glm::vec2 centre, float radius, float fromRadians, float toRadians,
                     glm::vec4 colour, float thickness, int segments) {
    const float sweep = toRadians - fromRadians;
    // `segments` is the count for a full turn, so a quarter turn at 48 uses 12. The absolute value
    // allows sweeps in either direction, and even the smallest gets one piece.
    const int pieces =
        std::max(1, static_cast<int>(std::lround(segments * std::abs(sweep) / kTurn)));
    const std::uint32_t packed = pack(colour);
    // Once the thickness reaches twice the radius the inner edge falls to the centre, and the ring
    // becomes a filled disc or sector.
    const float inner = std::max(0.0f, radius - 0.5f * thickness);
    const float outer = radius + 0.5f * thickness;
    for (int i = 0; i < pieces; ++i) {
        const float t0 = fromRadians + sweep * static_cast<float>(i) / pieces;
        const float t1 = fromRadians + sweep * static_cast<float>(i + 1) / pieces;
        const glm::vec2 d0(std::cos(t0), std::sin(t0));
        const glm::vec2 d1(std::cos(t1), std::sin(t1));
        solidTriangle(centre + d0 * inner, centre + d0 * outer, centre + d1 * outer, packed);
        solidTriangle(centre + d0 * inner, centre + d1 * outer, centre + d1 * inner, packed);
    }
}

}  // namespace ws::web
