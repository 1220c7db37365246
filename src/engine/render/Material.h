#pragma once

#include <map>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace ws {

// How a surface looks: a colour, a shader (which the device may not support), and per named
// texture property an offset and a tiling. "_MainTex" is the main texture. `texture` names the
// pattern the desktop draws for the main texture ("grass", "runway", "water", "checker"...).
class Material {
  public:
    struct TextureSlot {
        glm::vec2 offset{0.0f};
        glm::vec2 tiling{1.0f};
    };

    static constexpr std::string_view kMainTexture = "_MainTex";

    std::string name;
    glm::vec4 color{1.0f};
    std::string texture;
    std::string shader = "Standard";
    bool shaderSupported = true;

    glm::vec2 textureOffset(std::string_view property = kMainTexture) const;
    glm::vec2 textureScale(std::string_view property = kMainTexture) const;
    void setTextureOffset(std::string_view property, glm::vec2 offset);
    void setTextureScale(std::string_view property, glm::vec2 tiling);

  private:
    TextureSlot& slot(std::string_view property);
    const TextureSlot* find(std::string_view property) const;

    // The main texture's slot outside the map: a scrolling surface sets its offset every frame.
    // Never set, it reads as the defaults, as a slot missing from the map does.
    TextureSlot main_;
    std::map<std::string, TextureSlot, std::less<>> slots_;
};

}  // namespace ws
