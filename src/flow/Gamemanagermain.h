#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollBar.h"
#include "shared/LevelNumber.h"

namespace ws {

// The level play controller: one per level scene. It counts the level's time down, shows the
// briefing panel and starts the level, fails and completes it for the zones, keeps the progress
// count, and answers the level scene's buttons (pause, quit dialog, restarts, back, main menu,
// next level). The other components of the level scene reach it through Instance().
class Gamemanagermain : public Behaviour<Gamemanagermain> {
  public:
    static constexpr std::string_view kClassName = "Gamemanagermain";

    // The controller of the level scene loaded last; stale (nullptr) once that scene is gone.
    static Ref<Gamemanagermain> instance;
    static Gamemanagermain* Instance() { return instance.get(); }

    // Fields in the order the level scene sets them.
    float timermain = 0.0f;

  private:
    std::string timeString;

  public:
    Label* timermaintext = nullptr;
    SceneObject* popupone = nullptr;
    SceneObject* particlesengine = nullptr;
    SceneObject* particlefire = nullptr;
    SceneObject* leveloneobjects = nullptr;
    SceneObject* leveltwoobjects = nullptr;
    SceneObject* levelthreeobjects = nullptr;
    SceneObject* levelfourobjects = nullptr;
    SceneObject* levelfiveobjects = nullptr;
    SceneObject* levelssixobjects = nullptr;
    SceneObject* levelssevenobjects = nullptr;
    SceneObject* levelseightobjects = nullptr;
    SceneObject* levelsnineobjects = nullptr;
    SceneObject* levelstenobjects = nullptr;
    SceneObject* levelselevenobjects = nullptr;
    SceneObject* levelstwelveobjects = nullptr;
    SceneObject* levelsthirteenobjects = nullptr;
    SceneObject* levelsfourteenobjects = nullptr;
    SceneObject* levelsfifteenobjects = nullptr;
    SceneObject* levelssixteenobjects = nullptr;
    SceneObject* levelsseventeenobjects = nullptr;
    SceneObject* levelseightteenobjects = nullptr;
    SceneObject* levelsnineteenobjects = nullptr;
    SceneObject* levelstwentyteenobjects = nullptr;
    SceneObject* AeroplanePrefab = nullptr;
    SceneObject* Startpanelinstrctn = nullptr;
    SceneObject* levelfailpanel = nullptr;
    SceneObject* levelcompletepanel = nullptr;
    SceneObject* pausepanel = nullptr;
    SceneObject* quitpanel = nullptr;
    SceneObject* trottleupimgtxt = nullptr;
    SceneObject* speedslowimgtxt = nullptr;
    SceneObject* hitwaypointstxt = nullptr;
    SceneObject* tiltbackimgtxt = nullptr;
    SceneObject* brakeholdtxt = nullptr;
    SceneObject* trotlespeedupimg = nullptr;
    SceneObject* trottlehandupsimg = nullptr;
    SceneObject* lowalitude = nullptr;
    SceneObject* levelcomplteobject = nullptr;
    const AudioClip* airportsound = nullptr;
    AudioSource* airportnew = nullptr;
    // Handles: an aircraft may be despawned while the level runs on.
    Ref<SceneObject> planeone;
    Ref<SceneObject> planetwo;
    SceneObject* camraone = nullptr;
    SceneObject* camratwo = nullptr;
    SceneObject* loadingscreengm = nullptr;

  private:
    bool isadshow = false;

  public:
    SceneObject* panel1 = nullptr;
    SceneObject* panel2 = nullptr;

  private:
    ScrollBar* bar = nullptr;
    // The whole seconds the countdown label was last written with.
    int shownSeconds_ = -1;

  public:
    void awake() override;
    void start() override;
    void update() override;

    // False once the level is being left (a scene load is pending): from then on the countdown
    // and the zones decide nothing more, so a level that ends, or is left, has one outcome and
    // the next scene never opens with game time frozen.
    bool decidesOutcomes() const;

    // A crash or a ditching fails the level at once, but the failed panel comes onto the screen,
    // and the level scene takes taps again, only once the fire, smoke and shake have played for
    // this long (real time). Lost to the clock or to low flying, nothing burns: no hold.
    static constexpr double kCrashPanelDelay = 1.8;
    // The failed panel is up but held back while a wreck plays out.
    bool failedPanelHeld() const;

    // Called by the zones and the countdown. Called by a zone, the level was lost to a wreck,
    // which holds the failed panel back.
    void onlevelfail();
    void onlevelcomplete();
    void StopStep1();
    std::string GetTimeString(int timeTkn);

    // Button handlers.
    void playbtninstrct();
    void onpause();
    void onresume();
    void onquit();
    void onyes();
    void onno();
    void onRestart();
    void onrestartlvlfail();
    void onRestartpausepanel();
    void onbackbtninxtrct();
    void onnextlevel();
    void onmainmenu();
    void ontimerstop();

    // A level's group of zones and props: the field that holds it, whose name is also the
    // group's scene object's.
    struct LevelGroupField {
        std::string_view name;
        SceneObject* Gamemanagermain::*group;
    };
    // The 20 level groups, level 1 first: the one list of their names, which the level scene
    // creates, the fields register and levelGroup() reads.
    static const std::array<LevelGroupField, levels::kCount> kLevelGroups;

    // The group of a level (1..20), nullptr for any other number.
    SceneObject* levelGroup(int level) const;

    static void reflect(Reflect<Gamemanagermain>& r);

  private:
    Routine step1();
    // The success callback of the video-gated restarts: reloads the level after a watched video,
    // unless the player has left it meanwhile.
    std::function<void()> restartReward();
    void restartAfterVideo();

    RoutineHandle step1Routine_;
};

}  // namespace ws
