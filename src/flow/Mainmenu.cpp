/*
 * Connects two handlers, registered by name in reflect, to the engine: one loads the level menu,
 * the other quits.
 */
#include "flow/Mainmenu.h"

#include "engine/core/Engine.h"
#include "shared/SceneNames.h"

namespace ws {

void Mainmenu::OnPlay() {
    engine().loadScene(scenes::kLevelsMenu, LoadMode::Blocking);
}

void Mainmenu::onyes() {
    engine().device().quit();
}

void Mainmenu::reflect(Reflect<Mainmenu>& r) {
    r.handler("OnPlay", &Mainmenu::OnPlay);
    r.handler("onyes", &Mainmenu::onyes);
}

}  // namespace ws
