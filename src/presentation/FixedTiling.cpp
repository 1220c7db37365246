/*
 * Multiplies the object's local x and y scale by tileScale once at start: at 0.1, a surface scaled
 * 200 by 50 gets a tiling of 20 by 5.
 */
#include "presentation/FixedTiling.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace ws {

void FixedTiling::start() {
    Material& surface = object().get<MeshRenderer>()->sharedMaterial();
    const glm::vec3 scale = object().transform().localScale;
    surface.setTextureScale(Material::kMainTexture, {scale.x * tileScale, scale.y * tileScale});
}

void FixedTiling::reflect(Reflect<FixedTiling>& r) {
    r.field("tileScale", &FixedTiling::tileScale);
}

}  // namespace ws
