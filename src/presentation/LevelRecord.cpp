/*
 * Watches for the level-complete panel, then scores the landing once from the time left and the
 * rings flown. Stars and best time are compared with the store separately, so a run can improve
 * one and leave the other as it was.
 */
#include "presentation/LevelRecord.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "flow/Gamemanagermain.h"
#include "levels/LevelTable.h"
#include "platform/PreferenceStore.h"
#include "presentation/hud/FlightHud.h"
#include "progress/Levelsslection.h"
#include "shared/LevelNumber.h"

namespace ws {

namespace {

// The best time is kept in tenths of a second, as the store holds whole numbers.
constexpr float kTenths = 10.0f;

}  // namespace

std::string LevelRecord::starsKey(int level) {
    return std::string(kPrefix) + "stars." + std::to_string(level);
}

std::string LevelRecord::bestKey(int level) {
    return std::string(kPrefix) + "best." + std::to_string(level);
}

float LevelRecord::par(int level) {
    return levels::isLevel(level) ? levels::row(level).seconds * kParShare : 0.0f;
}

LevelRecord::Earned LevelRecord::read(PreferenceStore& prefs, int level) {
    Earned e;
    e.stars = std::clamp(prefs.getInt(starsKey(level), 0), 0, 3);
    // A value that is no time at all (hand-edited, or cut short) counts as none.
    const int tenths = prefs.getInt(bestKey(level), 0);
    if (tenths > 0) {
        e.best = static_cast<float>(tenths) / kTenths;
    }
    return e;
}

void LevelRecord::update() {
    // A filled completion_ also marks the work as done, so later frames with the panel still up
    // write nothing.
    if (completion_ || gm == nullptr || gm->levelcompletepanel == nullptr ||
        !gm->levelcompletepanel->activeSelf()) {
        return;
    }
    record();
}

void LevelRecord::record() {
    const int level = Levelsslection::LevelSelected;
    Completion c;
    if (!levels::isLevel(level)) {
        // With no valid level picked, an empty completion is kept so that update() stops here next
        // time; nothing is stored.
        completion_ = c;
        return;
    }
    const HudReadout hud = FlightHud::read(object().scene());
    const float countdown = levels::row(level).seconds;
    const float left = std::max(0.0f, gm->timermain);
    // Rounded to tenths before comparing, as the store keeps it, so equalling the best is not a
    // new best: 41.77 s becomes 41.8 and is stored as 418.
    c.seconds = std::round((countdown - left) * kTenths) / kTenths;
    c.ringsFlown = hud.waypointCount > 0 && hud.waypointsHit == hud.waypointCount;
    // Strictly above par: a 130 s countdown needs more than 26 s left.
    c.underPar = left > par(level);
    c.stars = 1 + (c.ringsFlown ? 1 : 0) + (c.underPar ? 1 : 0);

    PreferenceStore& prefs = engine().prefs();
    // Read before either write, since newBest and best are judged against the old values.
    const Earned before = read(prefs, level);
    if (c.stars > before.stars) {
        prefs.setInt(starsKey(level), c.stars);
    }
    c.newBest = !before.best || c.seconds < *before.best;
    if (c.newBest) {
        prefs.setInt(bestKey(level), static_cast<int>(std::lround(c.seconds * kTenths)));
    }
    c.best = c.newBest ? c.seconds : *before.best;
    completion_ = c;
}

std::string LevelRecord::timeText(float seconds) {
    // Rounding comes before the split into minutes, so 59.96 s reads 1:00.0 and not 0:60.0.
    const int tenths = static_cast<int>(std::lround(std::max(0.0f, seconds) * kTenths));
    const int minutes = tenths / 600;
    const int rest = tenths % 600;
    std::string text = std::to_string(minutes) + ":";
    // Under ten seconds the rest needs a leading zero: 65.3 s leaves 53 tenths and reads 1:05.3.
    if (rest < 100) {
        text += "0";
    }
    return text + std::to_string(rest / 10) + "." + std::to_string(rest % 10);
}

}  // namespace ws
