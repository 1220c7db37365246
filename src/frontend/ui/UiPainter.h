#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>

namespace ws::frontend {

/// The few 2D strokes the window's UI is made of, in window pixels (origin top left, y down),
/// colours RGBA 0..1. The desktop paints them with Dear ImGui's draw list, the browser page with
/// its own textured quads; UiCanvas decides what to paint and never sees which.
class UiPainter {
  public:
    virtual ~UiPainter() = default;

    virtual void rectFilled(glm::vec2 min, glm::vec2 max, glm::vec4 colour, float rounding) = 0;
    virtual void line(glm::vec2 from, glm::vec2 to, glm::vec4 colour, float thickness) = 0;
    virtual void triangleFilled(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour) = 0;
    virtual void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour,
                          float thickness) = 0;
    /// An arc of the circle round `centre`, angles in radians clockwise from the +x axis
    /// (screen y down); `segments` straight pieces make the whole turn.
    virtual void arc(glm::vec2 centre, float radius, float fromRadians, float toRadians,
                     glm::vec4 colour, float thickness, int segments) = 0;
    /// The size of UTF-8 `text` at `pixels` high, wrapped at `wrapWidth` (0: no wrapping).
    virtual glm::vec2 textSize(float pixels, float wrapWidth, std::string_view text) = 0;
    virtual void text(glm::vec2 topLeft, float pixels, glm::vec4 colour, std::string_view text,
                      float wrapWidth) = 0;
};

}  // namespace ws::frontend
