/*
 * Loads the gameplay scene, blocking until it is in, when the handler registered as Restart is
 * called.
 */
#include "flow/GameManager.h"

#include "engine/core/Engine.h"
#include "shared/SceneNames.h"

namespace ws {

void GameManager::Restart() {
    engine().loadScene(scenes::kGamePlay, LoadMode::Blocking);
}

void GameManager::reflect(Reflect<GameManager>& r) {
    r.handler("Restart", &GameManager::Restart);
}

}  // namespace ws
