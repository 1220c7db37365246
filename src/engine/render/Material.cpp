/*
 * Stores an offset and a tiling per texture property, writing through slot, which creates a
 * missing entry, and reading through find, which does not.
 */
#include "engine/render/Material.h"

namespace ws {

Material::TextureSlot& Material::slot(std::string_view property) {
    if (property == kMainTexture) {
        return main_;
    }
    auto it = slots_.find(property);
    if (it == slots_.end()) {
        // The key is copied into a std::string only when a slot is added; lookups compare the
        // string_view directly.
        it = slots_.emplace(std::string(property), TextureSlot{}).first;
    }
    return it->second;
}

const Material::TextureSlot* Material::find(std::string_view property) const {
    if (property == kMainTexture) {
        return &main_;
    }
    auto it = slots_.find(property);
    return it == slots_.end() ? nullptr : &it->second;
}

glm::vec2 Material::textureOffset(std::string_view property) const {
    const TextureSlot* s = find(property);
    return s ? s->offset : glm::vec2(0.0f);
}

glm::vec2 Material::textureScale(std::string_view property) const {
    const TextureSlot* s = find(property);
    // Tiling falls back to 1, the TextureSlot default, so an unset property reads like a fresh
    // slot.
    return s ? s->tiling : glm::vec2(1.0f);
}

void Material::setTextureOffset(std::string_view property, glm::vec2 offset) {
    slot(property).offset = offset;
}

void Material::setTextureScale(std::string_view property, glm::vec2 tiling) {
    slot(property).tiling = tiling;
}

}  // namespace ws
