#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace ws {

// A camera: the scene is seen through the enabled one marked main that is active in hierarchy.
// `depthTextureMode` holds bits of what extra buffers it renders (1 = depth).
class Camera : public Behaviour<Camera> {
  public:
    static constexpr std::string_view kClassName = "Camera";
    static constexpr int kDepthBit = 1;

    bool isMain = true;
    float fieldOfView = 60.0f;
    int depthTextureMode = 0;

    void awake() override { engine().addCamera(*this); }

    static void reflect(Reflect<Camera>& r) {
        r.field("isMain", &Camera::isMain).field("fieldOfView", &Camera::fieldOfView);
        r.field("depthTextureMode", &Camera::depthTextureMode);
    }
};

}  // namespace ws
