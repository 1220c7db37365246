#include "presentation/WaterScroller.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/MainCamera.h"

namespace ws {

void WaterScroller::update() {
    MeshRenderer& renderer = *object().get<MeshRenderer>();
    Material& water = renderer.sharedMaterial();
    if (water.shaderSupported) {
        if (Camera* camera = findMainCamera(object().scene())) {
            camera->depthTextureMode |= Camera::kDepthBit;
        }
    }
    // In 32-bit floats throughout, and never wrapped: the texture repeats, so only the
    // fractional part shows, and a wrapped value would jump where the unwrapped one does not.
    const float p = static_cast<float>(engine().clock().gameTime()) * scrollSpeed;
    water.setTextureOffset(Material::kMainTexture, {p / kCrossDivisor, p});
}

void WaterScroller::reflect(Reflect<WaterScroller>& r) {
    r.field("scrollSpeed", &WaterScroller::scrollSpeed);
}

}  // namespace ws
