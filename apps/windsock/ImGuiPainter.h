#pragma once

#include "frontend/ui/UiPainter.h"

#include <imgui.h>

namespace ws::desktop {

/// The desktop's painter: every stroke goes to Dear ImGui's foreground draw list of the current
/// frame, text in the overlay's font; fills and strokes under `solid`, a texture id that the
/// overlay's renderer draws without reading a texture.
class ImGuiPainter final : public frontend::UiPainter {
  public:
    /// `font` belongs to ImGui's font atlas, which outlives the painter.
    ImGuiPainter(ImFont* font, ImTextureID solid) : font_(font), solid_(solid) {}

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
    ImFont* font_;
    ImTextureID solid_;
};

}  // namespace ws::desktop
