#include "engine/render/Material.h"

namespace ws {

glm::vec2 Material::textureOffset(std::string_view property) const {
    auto it = slots_.find(property);
    return it == slots_.end() ? glm::vec2(0.0f) : it->second.offset;
}

glm::vec2 Material::textureScale(std::string_view property) const {
    auto it = slots_.find(property);
    return it == slots_.end() ? glm::vec2(1.0f) : it->second.tiling;
}

void Material::setTextureOffset(std::string_view property, glm::vec2 offset) {
    auto it = slots_.find(property);
    if (it == slots_.end()) {
        it = slots_.emplace(std::string(property), TextureSlot{}).first;
    }
    it->second.offset = offset;
}

void Material::setTextureScale(std::string_view property, glm::vec2 tiling) {
    auto it = slots_.find(property);
    if (it == slots_.end()) {
        it = slots_.emplace(std::string(property), TextureSlot{}).first;
    }
    it->second.tiling = tiling;
}

}  // namespace ws
