// The level scene "level1", where every level is flown. Objects named after the controller's
// fields hold what those fields point at:
//   "Gamemanagermain"      the level controller (Gamemanagermain) and its throttle lever (bar)
//   HUD: "timermaintext" (time left), "onpause", "openquitpanel" (onquit, then shows "quitpanel")
//   "Startpanelinstrctn"   briefing panel (hidden until a level is picked), with "playbtninstrct"
//   "levelfailpanel"       with "onRestart", "onrestartlvlfail", "onbackbtninxtrct", "onmainmenu"
//   "levelcompletepanel"   with "onnextlevel", "onmainmenu_levelcompletepanel"
//   (these four panels each hold "<panel>_hudcover", which keeps taps off the HUD beneath)
//   "pausepanel"           with "onresume", "onRestartpausepanel", "onmainmenu_pausepanel"
//   "quitpanel"            with "onyes", "onno"
//   prompts (hidden):      "popupone", "trottleupimgtxt", "speedslowimgtxt", "hitwaypointstxt",
//                          "tiltbackimgtxt", "brakeholdtxt", "trotlespeedupimg",
//                          "trottlehandupsimg", "lowalitude", "levelcomplteobject",
//                          "panel1", "panel2"
//   effects:               "particlesengine", "particlefire"
//   level groups:          "leveloneobjects" .. "levelstwentyteenobjects" (empty, one per level)
//   aircraft pairs:        "planeone" + "camraone", "planetwo" + "camratwo"; "AeroplanePrefab"
//   "airportnew"           the airport sound (clip "airport")
//   "loadingscreengm"      loading cover that hides itself (loadingEnable)
//   "briefing"             in "Startpanelinstrctn": the picked level's briefing, typed (Typetext)
//   "mutesounds"           the sound switch; its "onClick" button with "muteButton" and
//                          "enableButton" sits in "pausepanel"
//   ad placements:         InsShow on "levelfailpanel" and "levelcompletepanel"
//   dressing:              "ground", "runway" (FixedTiling), "water" (WaterScroller),
//                          "runwaylights" with "runwaylight1".."runwaylight4" (lightstimer)
#include <array>
#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollBar.h"
#include "flow/Gamemanagermain.h"
#include "scenes/Placements.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"
#include "scenes/levels/LevelLayout.h"
#include "shared/LevelNumber.h"
#include "shared/Tags.h"

namespace ws {

namespace {
using namespace uikit;

// The controller's own clock when no level was picked; a picked level sets its own.
constexpr float kUnpickedSeconds = 130.0f;
constexpr float kAirportSoundSeconds = 4.0f;

constexpr Rect kPanelRect{340.0f, 140.0f, 600.0f, 440.0f};
// The fail, complete and pause panels open over the briefing, which may still be showing, so
// they sit a layer above it and hide its text.
constexpr int kOverPanel = kPanel + 4;
constexpr int kOverCover = kCover + 4;
constexpr Rect kDialogRect{440.0f, 220.0f, 400.0f, 260.0f};

// Buttons stacked down the middle of a panel, row 0 at the top.
Rect panelRow(int row) {
    return {490.0f, 260.0f + 75.0f * static_cast<float>(row), 300.0f, 60.0f};
}

// A prompt banner across the top of the screen; taps pass through to the controls beneath.
SceneObject& prompt(Scene& scene, std::string name, std::string text, bool active = false) {
    Panel& p = panelWithLabel(scene, std::move(name), nullptr, {390.0f, 90.0f, 500.0f, 70.0f},
                              std::move(text), kHud - 2, active);
    p.catchesTaps = false;
    return p.object();
}

// A panel whose title sits along its top, clear of the buttons stacked below it.
SceneObject& titledPanel(Scene& scene, std::string name, std::string title,
                         int drawOrder = kOverPanel) {
    Panel& p = panelWithLabel(scene, name, nullptr, kPanelRect, std::move(title), drawOrder, false);
    if (SceneObject* text = p.object().child(name + "_text")) {
        Label& heading = *text->get<Label>();
        heading.position = {kPanelRect.x, kPanelRect.y + 12.0f};
        heading.size = {kPanelRect.w, 56.0f};
        heading.fontSize = 40.0f;
    }
    return p.object();
}

// A sheet under a panel that holds the level still (failed, completed, paused, the quit dialog):
// the HUD's pause and quit buttons beneath would only start game time again behind it.
void coverHud(Scene& scene, SceneObject& panel, int drawOrder = kOverPanel - 1) {
    modalSheet(scene, panel, drawOrder);
}

void buildHud(Scene& scene, Gamemanagermain& gm) {
    gm.timermaintext =
        &label(scene, "timermaintext", nullptr, {560.0f, 20.0f, 160.0f, 50.0f}, "", kHud);
    button(scene, "onpause", nullptr, {20.0f, 20.0f, 110.0f, 50.0f}, "Pause", kHud, gm,
           &Gamemanagermain::onpause);
}

void buildPanels(Scene& scene, Gamemanagermain& gm) {
    gm.Startpanelinstrctn =
        &panelWithLabel(scene, "Startpanelinstrctn", nullptr, kPanelRect,
                        "Take off and land before the time runs out", kPanel, false)
             .object();
    button(scene, "playbtninstrct", gm.Startpanelinstrctn, panelRow(3), "Play", kPanel + 2, gm,
           &Gamemanagermain::playbtninstrct);

    gm.levelfailpanel = &titledPanel(scene, "levelfailpanel", "Level failed");
    coverHud(scene, *gm.levelfailpanel);
    button(scene, "onRestart", gm.levelfailpanel, panelRow(0), "Restart", kOverPanel + 2, gm,
           &Gamemanagermain::onRestart);
    button(scene, "onrestartlvlfail", gm.levelfailpanel, panelRow(1), "Watch a video to retry",
           kOverPanel + 2, gm, &Gamemanagermain::onrestartlvlfail);
    button(scene, "onbackbtninxtrct", gm.levelfailpanel, panelRow(2), "Levels", kOverPanel + 2, gm,
           &Gamemanagermain::onbackbtninxtrct);
    button(scene, "onmainmenu", gm.levelfailpanel, panelRow(3), "Main menu", kOverPanel + 2, gm,
           &Gamemanagermain::onmainmenu);

    gm.levelcompletepanel = &titledPanel(scene, "levelcompletepanel", "Level complete");
    coverHud(scene, *gm.levelcompletepanel);
    button(scene, "onnextlevel", gm.levelcompletepanel, panelRow(0), "Next level", kOverPanel + 2,
           gm, &Gamemanagermain::onnextlevel);
    button(scene, "onmainmenu_levelcompletepanel", gm.levelcompletepanel, panelRow(1), "Main menu",
           kOverPanel + 2, gm, &Gamemanagermain::onmainmenu);

    // A pause in the level's first moments comes while its loading cover is still up, and the
    // cover waits for game time to lift: the pause panel is drawn over it, so it can be seen and
    // answered.
    gm.pausepanel = &titledPanel(scene, "pausepanel", "Paused", kOverCover);
    coverHud(scene, *gm.pausepanel, kOverCover - 1);
    button(scene, "onresume", gm.pausepanel, panelRow(0), "Resume", kOverCover + 2, gm,
           &Gamemanagermain::onresume);
    button(scene, "onRestartpausepanel", gm.pausepanel, panelRow(1), "Watch a video to restart",
           kOverCover + 2, gm, &Gamemanagermain::onRestartpausepanel);
    button(scene, "onmainmenu_pausepanel", gm.pausepanel, panelRow(2), "Main menu", kOverCover + 2,
           gm, &Gamemanagermain::onmainmenu);

    gm.quitpanel =
        &panelWithLabel(scene, "quitpanel", nullptr, kDialogRect, "Quit the game?", kDialog, false)
             .object();
    coverHud(scene, *gm.quitpanel, kDialog - 1);
    button(scene, "onyes", gm.quitpanel, {470.0f, 390.0f, 150.0f, 60.0f}, "Yes", kDialog + 2, gm,
           &Gamemanagermain::onyes);
    button(scene, "onno", gm.quitpanel, {660.0f, 390.0f, 150.0f, 60.0f}, "No", kDialog + 2, gm,
           &Gamemanagermain::onno);
    // Like pause, the dialog holds the level still: onquit freezes game time, then it shows.
    button(scene, "openquitpanel", nullptr, {150.0f, 20.0f, 110.0f, 50.0f}, "Quit", kHud, gm,
           &Gamemanagermain::onquit)
        .alsoSetActive(*gm.quitpanel, true);
}

void buildPrompts(Scene& scene, Gamemanagermain& gm) {
    gm.popupone = &prompt(scene, "popupone", "Get ready");
    gm.trottleupimgtxt = &prompt(scene, "trottleupimgtxt", "Throttle up");
    gm.speedslowimgtxt = &prompt(scene, "speedslowimgtxt", "Slow down");
    gm.hitwaypointstxt = &prompt(scene, "hitwaypointstxt", "Hit the waypoints");
    gm.tiltbackimgtxt = &prompt(scene, "tiltbackimgtxt", "Tilt back");
    gm.brakeholdtxt = &prompt(scene, "brakeholdtxt", "Hold the brake");
    gm.trotlespeedupimg = &prompt(scene, "trotlespeedupimg", "Throttle up", true);
    gm.trottlehandupsimg = &prompt(scene, "trottlehandupsimg", "Push the throttle lever");
    gm.lowalitude = &prompt(scene, "lowalitude", "Low altitude!");
    gm.levelcomplteobject = &prompt(scene, "levelcomplteobject", "Landed!");
    gm.panel1 = &prompt(scene, "panel1", "Throttle up and roll down the runway");
    gm.panel2 = &prompt(scene, "panel2", "Follow the prompts");
}

void buildWorld(Scene& scene, Gamemanagermain& gm) {
    Engine& engine = scene.engine();
    gm.particlesengine = &scene.create("particlesengine");
    gm.particlefire = &scene.create("particlefire");
    gm.particlefire->setActive(false);

    // Filled by the level layout: one group of zones and props per level.
    for (const Gamemanagermain::LevelGroupField& level : Gamemanagermain::kLevelGroups) {
        gm.*level.group = &scene.create(std::string(level.name));
    }

    // The aircraft come with the flight package; these hold their place and their cameras.
    gm.AeroplanePrefab = &scene.create("AeroplanePrefab");
    gm.AeroplanePrefab->setActive(false);
    gm.planeone = &scene.create("planeone");
    gm.planetwo = &scene.create("planetwo");
    gm.camraone = &scene.create("camraone");
    gm.camratwo = &scene.create("camratwo");
    for (SceneObject* plane : {gm.planeone.get(), gm.planetwo.get()}) {
        plane->setTag(std::string(tags::kPlayer));
    }
    for (SceneObject* camera : {gm.camraone, gm.camratwo}) {
        camera->transform().localPosition = {0.0f, 3.0f, -10.0f};
        camera->add<Camera>();
    }

    gm.airportsound = &engine.audioLibrary().clip("airport", kAirportSoundSeconds);
    gm.airportnew = &scene.create("airportnew").add<AudioSource>();
    gm.airportnew->clip = gm.airportsound;
}
}  // namespace

void buildLevelScene(Scene& scene) {
    SceneObject& controller = scene.create("Gamemanagermain");
    Gamemanagermain& gm = controller.add<Gamemanagermain>();
    gm.timermain = kUnpickedSeconds;
    // The throttle lever lives on the controller's object, at the right edge of the screen.
    ScrollBar& lever = controller.add<ScrollBar>();
    lever.position = {1170.0f, 200.0f};
    lever.size = {70.0f, 380.0f};
    lever.drawOrder = kHud;

    buildHud(scene, gm);
    buildPrompts(scene, gm);
    buildPanels(scene, gm);
    buildWorld(scene, gm);
    buildLevelLayout(scene, gm);
    placeBriefing(scene, *gm.Startpanelinstrctn, *scene.find("playbtninstrct"));
    placeLevelPanelAds(*gm.levelfailpanel, *gm.levelcompletepanel);
    placeSoundSwitch(scene, gm.pausepanel, 540.0f, 485.0f, kOverPanel + 2);
    placeAirfieldDressing(scene, false);
    gm.loadingscreengm = &loadingCover(scene, "loadingscreengm");
}

}  // namespace ws
