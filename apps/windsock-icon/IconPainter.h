#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace ws::icon {

/// Paints the game's icon: a windsock on its pole, filled by the wind, over the menu's sky and
/// the airfield's grass. A small software painter with 4x4 samples a pixel, so the icon is drawn
/// at whatever size a launcher or a theme asks for and nothing is kept as a picture file.
class IconPainter {
  public:
    /// The sky's colour at the top, also the page's theme colour.
    static constexpr glm::vec4 kSkyTop{0.25f, 0.50f, 0.90f, 1.0f};

    /// RGBA rows, top first, of a `size`-pixel square icon. A maskable icon fills the square
    /// and keeps its drawing inside the middle 80% (the part every launcher's mask shows); the
    /// plain one is a rounded square on a transparent ground.
    static std::vector<std::uint8_t> paint(int size, bool maskable);

  private:
    explicit IconPainter(bool maskable) : maskable_(maskable) {}

    /// The colour at a point of the unit square (0,0 top left), before the outline's mask.
    glm::vec4 colourAt(glm::vec2 p) const;
    /// 1 inside the icon's outline, 0 outside.
    bool insideOutline(glm::vec2 p) const;

    bool maskable_;
};

}  // namespace ws::icon
