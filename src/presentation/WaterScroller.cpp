#include "presentation/WaterScroller.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/MainCamera.h"

namespace ws {

void WaterScroller::update() {
    MeshRenderer& renderer = *object().get<MeshRenderer>();
    // Asking the renderer's own material gives this water its own copy on the first frame, so
    // the scrolling below moves this surface alone, not others that shared its material.
    if (renderer.material().shaderSupported) {
        if (Camera* camera = findMainCamera(object().scene())) {
            camera->depthTextureMode |= Camera::kDepthBit;
        }
    }
    // In 32-bit floats throughout, and never wrapped: the texture repeats, so only the
    // fractional part shows, and a wrapped value would jump where the unwrapped one does not.
    const float p = static_cast<float>(engine().clock().gameTime()) * scrollSpeed;
    renderer.sharedMaterial().setTextureOffset(Material::kMainTexture, {p / kCrossDivisor, p});
}

void WaterScroller::reflect(Reflect<WaterScroller>& r) {
    r.field("scrollSpeed", &WaterScroller::scrollSpeed);
}

}  // namespace ws
