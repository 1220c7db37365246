#include "flow/SceneLink.h"

#include "engine/core/Engine.h"

namespace ws {

void SceneLink::Open(std::string sceneName) {
    // Leaving a scene always runs game time again, as every exit from the level does.
    engine().clock().setTimeScale(1.0f);
    engine().loadScene(sceneName, LoadMode::Background);
}

void SceneLink::reflect(Reflect<SceneLink>& r) {
    r.handler("Open", &SceneLink::Open);
}

}  // namespace ws
