#include "flow/Gamemanagermain.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "levels/LevelTable.h"
#include "progress/Levelsslection.h"
#include "progress/SoundChoice.h"
#include "progress/UnlockCount.h"
#include "shared/LevelNumber.h"
#include "shared/SceneNames.h"

namespace ws {

Ref<Gamemanagermain> Gamemanagermain::instance;

namespace {
constexpr double kPanel1Delay = 2.0;
constexpr std::string_view kNoRestartLine = "Restart reward after leaving the level: no restart";

void appendInt(std::string& out, int value) {
    std::array<char, 16> digits{};
    auto res = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), res.ptr);
}
}  // namespace

void Gamemanagermain::awake() {
    instance = Ref<Gamemanagermain>(this);
}

void Gamemanagermain::start() {
    bar = object().get<ScrollBar>();
    levelfailpanel->setActive(false);
    // Opened without a pick, the scene stays as authored: no briefing, time scale untouched.
    if (levels::isLevel(Levelsslection::LevelSelected)) {
        Startpanelinstrctn->setActive(true);
        engine().clock().setTimeScale(1.0f);
    }
}

void Gamemanagermain::update() {
    // The clock runs from the first frame, briefing included; only time scale 0 holds it.
    timermain -= engine().clock().frameTime();
    // Time can run on after the level has failed (a pause and resume behind the panel); the
    // label never shows less than nothing.
    // The label shows whole seconds, so it is written again only when they change (or when
    // something else wrote over it).
    const int shown = std::max(0, static_cast<int>(timermain));
    if (shown != shownSeconds_ || timermaintext->text != timeString) {
        timermaintext->text = GetTimeString(shown);
        shownSeconds_ = shown;
    }
    if (timermain <= 0.0f && !isadshow && decidesOutcomes()) {
        onlevelfail();
        // Lost to the clock: the panel comes at once, also over a wreck still playing out.
        object().scene().holdTaps(0.0);
        timermain = 0.0f;
        isadshow = true;
    }
}

bool Gamemanagermain::decidesOutcomes() const {
    return !engine().loadPending();
}

bool Gamemanagermain::failedPanelHeld() const {
    return levelfailpanel != nullptr && levelfailpanel->activeInHierarchy() &&
           object().scene().tapsHeld();
}

void Gamemanagermain::onlevelfail() {
    levelfailpanel->setActive(true);
    engine().clock().setTimeScale(0.0f);
    engine().setMasterVolume(0.0f);
    object().scene().holdTaps(kCrashPanelDelay);
}

void Gamemanagermain::onlevelcomplete() {
    UnlockCount::complete(engine().prefs(), Levelsslection::LevelSelected);
}

void Gamemanagermain::StopStep1() {
    if (engine().routines().running(step1Routine_)) {
        stopRoutine(step1Routine_);
    }
}

std::string Gamemanagermain::GetTimeString(int timeTkn) {
    // Built in place and short enough to stay in the string's own buffer: this runs every frame.
    const int minutes = timeTkn / 60;
    const int seconds = timeTkn % 60;
    timeString.clear();
    if (timeTkn < 600) {
        timeString += '0';
    }
    appendInt(timeString, minutes);
    timeString += seconds < 10 ? ":0" : ":";
    appendInt(timeString, seconds);
    return timeString;
}

Routine Gamemanagermain::step1() {
    co_await WaitForSeconds{kPanel1Delay};
    panel1->setActive(true);
}

void Gamemanagermain::playbtninstrct() {
    Startpanelinstrctn->setActive(false);
    airportnew->play();
    engine().clock().setTimeScale(1.0f);
    step1Routine_ = startRoutine(step1());
}

void Gamemanagermain::onpause() {
    pausepanel->setActive(true);
    engine().clock().setTimeScale(0.0f);
    engine().setMasterVolume(0.0f);
}

void Gamemanagermain::onresume() {
    pausepanel->setActive(false);
    engine().clock().setTimeScale(1.0f);
    // Sound comes back only for a player who has not muted the game.
    engine().setMasterVolume(SoundChoice::storedVolume(engine().prefs()));
}

void Gamemanagermain::onquit() {
    quitpanel->setActive(false);
    engine().clock().setTimeScale(0.0f);
}

void Gamemanagermain::onyes() {
    engine().device().quit();
}

void Gamemanagermain::onno() {
    // Back to the level as it was before the dialog: running, and heard unless muted.
    engine().clock().setTimeScale(1.0f);
    engine().setMasterVolume(SoundChoice::storedVolume(engine().prefs()));
    quitpanel->setActive(false);
}

void Gamemanagermain::onRestart() {
    // The video is the price of the restart, but the reload does not wait for it.
    engine().ads().showRewardedVideo([] {}, {});
    levelfailpanel->setActive(false);
    // The level scene has no sound switch to silence it again: a muted game stays muted.
    engine().setMasterVolume(SoundChoice::storedVolume(engine().prefs()));
    engine().clock().setTimeScale(1.0f);
    engine().loadScene(engine().sceneName(), LoadMode::Background);
}

void Gamemanagermain::onrestartlvlfail() {
    // The video may end after the player has left the level; then there is nothing to restart.
    engine().ads().showRewardedVideo(restartReward(), {});
}

void Gamemanagermain::onRestartpausepanel() {
    engine().ads().showRewardedVideo(restartReward(), {});
}

std::function<void()> Gamemanagermain::restartReward() {
    // The video may end after the player has left the level, while the level is still being
    // left or once it is gone; either way that choice stands, and the log says so.
    DeviceLog& log = engine().log();
    return [self = Ref<Gamemanagermain>(this), &log] {
        Gamemanagermain* controller = self.get();
        if (controller == nullptr || controller->engine().loadPending()) {
            log.write(kNoRestartLine);
            return;
        }
        controller->restartAfterVideo();
    };
}

void Gamemanagermain::restartAfterVideo() {
    levelfailpanel->setActive(false);
    engine().clock().setTimeScale(1.0f);
    engine().loadScene(engine().sceneName(), LoadMode::Background);
}

void Gamemanagermain::onbackbtninxtrct() {
    engine().clock().setTimeScale(1.0f);
    engine().loadScene(scenes::kLevelsMenu, LoadMode::Background);
}

void Gamemanagermain::onnextlevel() {
    engine().clock().setTimeScale(1.0f);
    engine().loadScene(scenes::kLevelsMenu, LoadMode::Background);
}

void Gamemanagermain::onmainmenu() {
    engine().clock().setTimeScale(1.0f);
    engine().loadScene(scenes::kMainmenu, LoadMode::Background);
}

void Gamemanagermain::ontimerstop() {
    timermain = 0.0f;
}

const std::array<Gamemanagermain::LevelGroupField, levels::kCount> Gamemanagermain::kLevelGroups{{
    {levels::kTable[0].group, &Gamemanagermain::leveloneobjects},
    {levels::kTable[1].group, &Gamemanagermain::leveltwoobjects},
    {levels::kTable[2].group, &Gamemanagermain::levelthreeobjects},
    {levels::kTable[3].group, &Gamemanagermain::levelfourobjects},
    {levels::kTable[4].group, &Gamemanagermain::levelfiveobjects},
    {levels::kTable[5].group, &Gamemanagermain::levelssixobjects},
    {levels::kTable[6].group, &Gamemanagermain::levelssevenobjects},
    {levels::kTable[7].group, &Gamemanagermain::levelseightobjects},
    {levels::kTable[8].group, &Gamemanagermain::levelsnineobjects},
    {levels::kTable[9].group, &Gamemanagermain::levelstenobjects},
    {levels::kTable[10].group, &Gamemanagermain::levelselevenobjects},
    {levels::kTable[11].group, &Gamemanagermain::levelstwelveobjects},
    {levels::kTable[12].group, &Gamemanagermain::levelsthirteenobjects},
    {levels::kTable[13].group, &Gamemanagermain::levelsfourteenobjects},
    {levels::kTable[14].group, &Gamemanagermain::levelsfifteenobjects},
    {levels::kTable[15].group, &Gamemanagermain::levelssixteenobjects},
    {levels::kTable[16].group, &Gamemanagermain::levelsseventeenobjects},
    {levels::kTable[17].group, &Gamemanagermain::levelseightteenobjects},
    {levels::kTable[18].group, &Gamemanagermain::levelsnineteenobjects},
    {levels::kTable[19].group, &Gamemanagermain::levelstwentyteenobjects},
}};

SceneObject* Gamemanagermain::levelGroup(int level) const {
    return levels::isLevel(level) ? this->*kLevelGroups[static_cast<std::size_t>(level - 1)].group
                                  : nullptr;
}

void Gamemanagermain::reflect(Reflect<Gamemanagermain>& r) {
    using G = Gamemanagermain;
    r.field("timermain", &G::timermain).field("timeString", &G::timeString);
    r.field("timermaintext", &G::timermaintext).field("popupone", &G::popupone);
    r.field("particlesengine", &G::particlesengine).field("particlefire", &G::particlefire);
    for (const LevelGroupField& level : kLevelGroups) {
        r.field(std::string(level.name), level.group);
    }
    r.field("AeroplanePrefab", &G::AeroplanePrefab);
    r.field("Startpanelinstrctn", &G::Startpanelinstrctn);
    r.field("levelfailpanel", &G::levelfailpanel);
    r.field("levelcompletepanel", &G::levelcompletepanel);
    r.field("pausepanel", &G::pausepanel).field("quitpanel", &G::quitpanel);
    r.field("trottleupimgtxt", &G::trottleupimgtxt);
    r.field("speedslowimgtxt", &G::speedslowimgtxt);
    r.field("hitwaypointstxt", &G::hitwaypointstxt);
    r.field("tiltbackimgtxt", &G::tiltbackimgtxt);
    r.field("brakeholdtxt", &G::brakeholdtxt);
    r.field("trotlespeedupimg", &G::trotlespeedupimg);
    r.field("trottlehandupsimg", &G::trottlehandupsimg);
    r.field("lowalitude", &G::lowalitude);
    r.field("levelcomplteobject", &G::levelcomplteobject);
    r.field("airportsound", &G::airportsound).field("airportnew", &G::airportnew);
    r.field("planeone", &G::planeone).field("planetwo", &G::planetwo);
    r.field("camraone", &G::camraone).field("camratwo", &G::camratwo);
    r.field("loadingscreengm", &G::loadingscreengm);
    r.field("isadshow", &G::isadshow);
    r.field("panel1", &G::panel1).field("panel2", &G::panel2);
    r.field("bar", &G::bar);

    r.handler("playbtninstrct", &G::playbtninstrct);
    r.handler("onpause", &G::onpause).handler("onresume", &G::onresume);
    r.handler("onquit", &G::onquit).handler("onyes", &G::onyes).handler("onno", &G::onno);
    r.handler("onRestart", &G::onRestart);
    r.handler("onrestartlvlfail", &G::onrestartlvlfail);
    r.handler("onRestartpausepanel", &G::onRestartpausepanel);
    r.handler("onbackbtninxtrct", &G::onbackbtninxtrct);
    r.handler("onnextlevel", &G::onnextlevel);
    r.handler("onmainmenu", &G::onmainmenu);
    r.handler("ontimerstop", &G::ontimerstop);
    r.handler("onlevelfail", &G::onlevelfail);
    r.handler("onlevelcomplete", &G::onlevelcomplete);
    r.handler("StopStep1", &G::StopStep1);
}

}  // namespace ws
