#include "ImGuiPainter.h"

#include <imgui.h>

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

}  // namespace

void ImGuiPainter::rectFilled(glm::vec2 min, glm::vec2 max, glm::vec4 colour, float rounding) {
    ImGui::GetForegroundDrawList()->AddRectFilled(im(min), im(max), toColour(colour), rounding);
}

void ImGuiPainter::line(glm::vec2 from, glm::vec2 to, glm::vec4 colour, float thickness) {
    ImGui::GetForegroundDrawList()->AddLine(im(from), im(to), toColour(colour), thickness);
}

void ImGuiPainter::triangleFilled(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour) {
    ImGui::GetForegroundDrawList()->AddTriangleFilled(im(a), im(b), im(c), toColour(colour));
}

void ImGuiPainter::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour,
                            float thickness) {
    ImGui::GetForegroundDrawList()->AddTriangle(im(a), im(b), im(c), toColour(colour), thickness);
}

void ImGuiPainter::arc(glm::vec2 centre, float radius, float fromRadians, float toRadians,
                       glm::vec4 colour, float thickness, int segments) {
    ImDrawList* draw = ImGui::GetForegroundDrawList();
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
