#include "presentation/MainCamera.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace ws {

Camera* findMainCamera(const Scene& scene) {
    Camera* found = nullptr;
    scene.forEach([&](SceneObject& object) {
        if (found || !object.activeInHierarchy()) {
            return;
        }
        Camera* camera = object.get<Camera>();
        if (camera && camera->enabled() && camera->isMain) {
            found = camera;
        }
    });
    return found;
}

}  // namespace ws
