// The free-roam scene "GamePlay", a walk round the home airfield:
//   "ground"           the ground plane
//   "Main Camera"      the scene's camera, following the walker (ChaseCamera)
//   "airfield"         the runway, its blinking lights, hangars, a control tower and the windsock
//   "scenelabel"       says what the scene is
//   "GameManager"      target of the restart button (GameManager)
//   "SceneLink"        target of the buttons back into the menus (SceneLink)
//   "Restart"          opens "GamePlay" afresh
//   "Open"             back to "Mainmenu"
//   "Open_LevelsMenu"  to "LevelsMenu"
//   "walker"           the keyboard-driven walker (CharacterMovement) on "walkfloor"
#include <memory>

#include "engine/core/Scene.h"
#include "engine/flight/ChaseCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "flow/GameManager.h"
#include "flow/SceneLink.h"
#include "scenes/Placements.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"

namespace ws {

void buildGamePlayScene(Scene& scene) {
    using namespace uikit;
    SceneObject& ground = scene.create("ground");
    ground.transform().localScale = {400.0f, 1.0f, 400.0f};
    auto grass = std::make_shared<Material>();
    grass->name = "grass";
    grass->texture = "grass";
    ground.add<MeshRenderer>(MeshKind::Plane, grass);

    SceneObject& camera = scene.create("Main Camera");
    camera.transform().localPosition = {0.0f, 2.0f, -6.0f};
    camera.add<Camera>();

    GameManager& restart = scene.create("GameManager").add<GameManager>();
    SceneLink& link = scene.create("SceneLink").add<SceneLink>();
    button(scene, "Restart", nullptr, {20.0f, 20.0f, 160.0f, 50.0f}, "Restart", kHud, restart,
           &GameManager::Restart);
    button(scene, "Open", nullptr, {200.0f, 20.0f, 160.0f, 50.0f}, "Main menu", kHud, link,
           &SceneLink::Open, "Mainmenu");
    button(scene, "Open_LevelsMenu", nullptr, {380.0f, 20.0f, 160.0f, 50.0f}, "Levels", kHud, link,
           &SceneLink::Open, "LevelsMenu");
    label(scene, "scenelabel", nullptr, {560.0f, 20.0f, 700.0f, 50.0f},
          "Free roam: walk the airfield (W/S/A/D, Space jumps, Shift runs)", kHud);
    placeWalker(scene);
    placeFreeRoamAirfield(scene);
    // Behind and above the walker, wherever it goes.
    ChaseCamera& follow = camera.add<ChaseCamera>();
    follow.target = scene.find("walker");
    follow.distance = 7.0f;
    follow.height = 2.8f;
    follow.lookAhead = 4.0f;
}

}  // namespace ws
