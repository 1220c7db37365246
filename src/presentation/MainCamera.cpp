/*
 * Walks the engine's camera list in order and returns the first live entry that is marked main,
 * enabled and active, else null.
 */
#include "presentation/MainCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace ws {

Camera* findMainCamera(const Scene& scene) {
    for (const Ref<Component>& ref : scene.engine().cameras()) {
        auto* camera = static_cast<Camera*>(ref.get());
        if (camera && camera->isMain && camera->isActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

}  // namespace ws
