#include "ImGuiPainter.h"

#include <algorithm>
#include <cmath>

namespace ws::desktop {
namespace {

ImU32 toColour(const glm::vec4& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

ImVec2 im(glm::vec2 p) {
    return ImVec2(p.x, p.y);
}

constexpr float kTurn = 6.2831853f;

/// The foreground draw list with the solid texture pushed for the lifetime of one stroke; ImGui
/// merges neighbouring strokes of the same texture into one draw call.
class Solid {
  public:
    explicit Solid(ImTextureID solid) : list_(ImGui::GetForegroundDrawList()) {
        list_->PushTextureID(solid);
    }
    ~Solid() { list_->PopTextureID(); }
    Solid(const Solid&) = delete;
    Solid& operator=(const Solid&) = delete;
    ImDrawList* operator->() const { return list_; }
    ImDrawList& list() const { return *list_; }

  private:
    ImDrawList* list_;
};

/// Straight pieces per quarter circle of radius `r` for ImGui's default curve error.
int quarterSegments(float r) {
    const float maxError = std::min(ImGui::GetStyle().CircleTessellationMaxError, r);
    const float full = std::ceil(3.14159265f / std::acos(1.0f - maxError / r));
    return std::clamp(static_cast<int>(std::ceil(full / 4.0f)), 2, 16);
}

/// A rounded rectangle in as few pixels of rasterised triangle as it covers: a cross of
/// rectangles and a fan per corner, with a one-pixel fringe along the outline for smooth edges.
/// ImGui's own fill is a fan of long slivers across the whole box from one corner, which a
/// software rasteriser shades many times over in every 4 x 4 block the slivers cross.
void roundedRect(ImDrawList& list, ImVec2 a, ImVec2 b, ImU32 colour, float r) {
    constexpr float kHalfFringe = 0.5f;
    const int n = quarterSegments(r);
    const int ring = 4 * (n + 1);  // outline points, clockwise from the top-left corner
    const int vertices = 4 + 2 * ring;
    const int indices = 3 * (2 + 4 * 2 + 4 * n) + 6 * ring;
    list.PrimReserve(indices, vertices);
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    const ImU32 clear = colour & ~IM_COL32_A_MASK;
    const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    const ImVec2 centres[4] = {
        {a.x + r, a.y + r}, {b.x - r, a.y + r}, {b.x - r, b.y - r}, {a.x + r, b.y - r}};
    for (const ImVec2& c : centres) {
        list.PrimWriteVtx(c, uv, colour);
    }
    // Inner and outer outline points in turn: 4 + 2i is inner point i, 5 + 2i its outer one.
    for (int corner = 0; corner < 4; ++corner) {
        const float start = 3.14159265f * (1.0f + 0.5f * static_cast<float>(corner));
        for (int i = 0; i <= n; ++i) {
            const float t = start + 1.5707963f * static_cast<float>(i) / static_cast<float>(n);
            const ImVec2 along(std::cos(t), std::sin(t));
            const ImVec2& c = centres[corner];
            list.PrimWriteVtx(
                {c.x + along.x * (r - kHalfFringe), c.y + along.y * (r - kHalfFringe)}, uv, colour);
            list.PrimWriteVtx(
                {c.x + along.x * (r + kHalfFringe), c.y + along.y * (r + kHalfFringe)}, uv, clear);
        }
    }
    const auto idx = [&](int i) { return static_cast<ImDrawIdx>(base + i); };
    const auto triangle = [&](int i, int j, int k) {
        list.PrimWriteIdx(idx(i));
        list.PrimWriteIdx(idx(j));
        list.PrimWriteIdx(idx(k));
    };
    const auto inner = [&](int point) { return 4 + 2 * point; };
    triangle(0, 1, 2);
    triangle(0, 2, 3);
    for (int corner = 0; corner < 4; ++corner) {
        const int first = corner * (n + 1);
        for (int i = 0; i < n; ++i) {
            triangle(corner, inner(first + i), inner(first + i + 1));
        }
        // The band from this corner's last point to the next corner's first.
        const int next = (corner + 1) % 4;
        const int from = first + n;
        const int to = next * (n + 1);
        triangle(corner, inner(from), inner(to));
        triangle(corner, inner(to), next);
    }
    for (int i = 0; i < ring; ++i) {
        const int j = (i + 1) % ring;
        triangle(inner(i), inner(j), inner(j) + 1);
        triangle(inner(i), inner(j) + 1, inner(i) + 1);
    }
}

}  // namespace

void ImGuiPainter::rectFilled(glm::vec2 min, glm::vec2 max, glm::vec4 colour, float rounding) {
    const float r = std::min({rounding, 0.5f * (max.x - min.x), 0.5f * (max.y - min.y)});
    const Solid draw(solid_);
    if (r < 1.0f) {
        draw->AddRectFilled(im(min), im(max), toColour(colour), 0.0f);
        return;
    }
    roundedRect(draw.list(), im(min), im(max), toColour(colour), r);
}

void ImGuiPainter::line(glm::vec2 from, glm::vec2 to, glm::vec4 colour, float thickness) {
    Solid(solid_)->AddLine(im(from), im(to), toColour(colour), thickness);
}

void ImGuiPainter::triangleFilled(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour) {
    Solid(solid_)->AddTriangleFilled(im(a), im(b), im(c), toColour(colour));
}

void ImGuiPainter::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour,
                            float thickness) {
    Solid(solid_)->AddTriangle(im(a), im(b), im(c), toColour(colour), thickness);
}

void ImGuiPainter::arc(glm::vec2 centre, float radius, float fromRadians, float toRadians,
                       glm::vec4 colour, float thickness, int segments) {
    const Solid draw(solid_);
    const float sweep = toRadians - fromRadians;
    if (sweep >= kTurn - 1e-4f) {
        draw->AddCircle(im(centre), radius, toColour(colour), segments, thickness);
        return;
    }
    const int pieces = std::max(1, static_cast<int>(std::lround(segments * sweep / kTurn)));
    draw->PathArcTo(im(centre), radius, fromRadians, toRadians, pieces);
    draw->PathStroke(toColour(colour), 0, thickness);
}

glm::vec2 ImGuiPainter::textSize(float pixels, float wrapWidth, std::string_view text) {
    const ImVec2 size =
        font_->CalcTextSizeA(pixels, 1e9f, wrapWidth, text.data(), text.data() + text.size());
    return {size.x, size.y};
}

void ImGuiPainter::text(glm::vec2 topLeft, float pixels, glm::vec4 colour, std::string_view text,
                        float wrapWidth) {
    ImGui::GetForegroundDrawList()->AddText(font_, pixels, im(topLeft), toColour(colour),
                                            text.data(), text.data() + text.size(), wrapWidth);
}

}  // namespace ws::desktop
