// The main menu "Mainmenu":
//   "Mainmenu"        the menu's buttons' target (Mainmenu)
//   "GameManager"     the free-roam button's target (GameManager)
//   "title"           the game's name
//   "OnPlay"          play: opens "LevelsMenu"
//   "Restart"         free roam: opens "GamePlay" (GameManager.Restart)
//   "openquitpanel"   shows the quit dialog
//   "quitpanel"       the quit dialog (hidden), with
//     "onyes"           quits the game
//     "closequitpanel"  no: hides the dialog
//   "loadingscreen"   loading cover that hides itself (loadingEnable)
//   "mutesounds"      the sound switch, with its "onClick" button, "muteButton", "enableButton"
//   "RizeScript"      the daily game-centre gift: "btn1" (with badge "btn2") opens
//                     "gamecenterLayer" (hidden), whose "open" button enters the game centre
//   behind the menu:  the airfield dressing and its own "Main Camera"
#include "engine/core/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "flow/GameManager.h"
#include "flow/Mainmenu.h"
#include "scenes/Placements.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"

namespace ws {

void buildMainmenuScene(Scene& scene) {
    using namespace uikit;
    Mainmenu& menu = scene.create("Mainmenu").add<Mainmenu>();
    GameManager& freeRoam = scene.create("GameManager").add<GameManager>();

    // The game's name is the first thing on screen: large, as on the title card before it.
    label(scene, "title", nullptr, {340.0f, 60.0f, 600.0f, 120.0f}, "Windsock", kHud).fontSize =
        72.0f;
    button(scene, "OnPlay", nullptr, {540.0f, 240.0f, 200.0f, kTargetHeight}, "Play", kHud, menu,
           &Mainmenu::OnPlay);
    button(scene, "Restart", nullptr, {540.0f, 332.0f, 200.0f, kTargetHeight}, "Walk the airfield",
           kHud, freeRoam, &GameManager::Restart);

    Panel& quit = panelWithLabel(scene, "quitpanel", nullptr, {390.0f, 200.0f, 500.0f, 300.0f},
                                 "Quit the game?", kDialog, false);
    modalSheet(scene, quit.object(), kDialog - 1);
    toggleButton(scene, "openquitpanel", nullptr, {540.0f, 424.0f, 200.0f, kTargetHeight}, "Quit",
                 kHud, quit.object(), true);
    button(scene, "onyes", &quit.object(), {430.0f, 400.0f, 180.0f, kTargetHeight}, "Yes",
           kDialog + 2, menu, &Mainmenu::onyes);
    toggleButton(scene, "closequitpanel", &quit.object(), {670.0f, 400.0f, 180.0f, kTargetHeight},
                 "No", kDialog + 2, quit.object(), false);

    placeSoundSwitch(scene, nullptr, 40.0f, 606.0f, kHud);
    placeGameCentre(scene);
    placeAirfieldDressing(scene, true);
    loadingCover(scene, "loadingscreen");
}

}  // namespace ws
