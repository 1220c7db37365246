/*
 * Flies a level in a game session of its own, with the autopilot or a fixed series of hand inputs,
 * and measures how it went. fly() selects the level, opens its scene, runs one frame, presses play
 * and engages the autopilot, then runs frames until a result panel opens or the time limit passes.
 * The results are read from the scene while the session is still alive. Pilot passes calls and
 * frames to the engine, telling the recorder first when there is one, so the recording keeps their
 * order. handTakeOff() shares these steps but never records.
 */
#include "sim/levelcheck/LevelFlight.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/flight/Aircraft.h"
#include "engine/flight/Autopilot.h"
#include "flow/Gamemanagermain.h"
#include "levels/LevelCourses.h"
#include "levels/LevelTable.h"
#include "progress/Levelsslection.h"
#include "scenes/GameSession.h"
#include "scenes/levels/LevelAutopilot.h"
#include "shared/SceneNames.h"
#include "sim/queries/SceneQueries.h"
#include "sim/recording/InputPlayer.h"
#include "sim/recording/SessionRecorder.h"
#include "sim/recording/StateHash.h"
#include "zones/trigerlowalitude.h"
#include "zones/triggerrrrrrtetttstt.h"

namespace ws::sim {

namespace {

// Seconds of game time between two kept points of the path.
constexpr double kPathInterval = 0.5;
// How long past its countdown a level may run before the check gives up on it; the countdown
// fails the level long before, so reaching this means the game itself is stuck.
constexpr double kOverrun = 10.0;

InputEvent callOf(std::string target) {
    InputEvent e;
    e.kind = InputEvent::Kind::Call;
    e.name = std::move(target);
    return e;
}

// The flight's driver: gives inputs through the recorder when there is one, runs frames.
class Pilot {
  public:
    // The recorder may be null, which means nothing is recorded. Pilot owns neither it nor the
    // session, so both must outlive it.
    Pilot(GameSession& session, double frameSeconds, SessionRecorder* recorder)
        : session_(session), frameSeconds_(frameSeconds), recorder_(recorder) {}

    void frame() {
        if (recorder_) {
            recorder_->frame(frameSeconds_);
        }
        session_.engine().frame(frameSeconds_);
    }
    void call(const std::string& target) {
        if (recorder_) {
            recorder_->call(target);
        }
        InputPlayer::apply(session_.engine(), callOf(target));
    }
    // Null when no autopilot could be engaged; the recorder hears of it only on success, since it
    // needs the aircraft object.
    Autopilot* autopilot() {
        Autopilot* pilot = LevelAutopilot::engage(session_.engine().scene());
        if (pilot && recorder_) {
            recorder_->autopilotOn(pilot->object());
        }
        return pilot;
    }

  private:
    GameSession& session_;
    double frameSeconds_;
    SessionRecorder* recorder_;
};

// The ground area of a low-altitude zone, and how high the zone reaches.
struct Footprint {
    float minX, minZ, maxX, maxZ, top;
};

// Works out why the fail panel opened from the state left behind. An expired countdown wins, then
// a low-altitude zone whose timer is above 30, and whatever remains counts as an obstacle. With 12
// s left, a zone timer of 30.5 gives LowAltitude, while exactly 30 gives Obstacle. Only direct
// children of the level's group are searched.
LevelFlightResult::Outcome failure(const Gamemanagermain& gm, const SceneObject& group) {
    if (gm.timermain <= 0.0f) {
        return LevelFlightResult::Outcome::TimedOut;
    }
    for (const SceneObject* child : group.children()) {
        if (const auto* zone = child->get<trigerlowalitude>(); zone && zone->timeralitude > 30.0f) {
            return LevelFlightResult::Outcome::LowAltitude;
        }
    }
    return LevelFlightResult::Outcome::Obstacle;
}

using Prompt = std::pair<std::string_view, SceneObject * Gamemanagermain::*>;
// What the guidance zones show and clear on the way; the take-off's come first.
constexpr std::array<Prompt, 6> kPrompts{{
    {"tiltbackimgtxt", &Gamemanagermain::tiltbackimgtxt},
    {"trottlehandupsimg", &Gamemanagermain::trottlehandupsimg},
    {"trotlespeedupimg", &Gamemanagermain::trotlespeedupimg},
    {"hitwaypointstxt", &Gamemanagermain::hitwaypointstxt},
    {"speedslowimgtxt", &Gamemanagermain::speedslowimgtxt},
    {"lowalitude", &Gamemanagermain::lowalitude},
}};
// Counts the leading entries of kPrompts, so reordering that table changes what handTakeOff()
// checks.
constexpr std::size_t kTakeOffPrompts = 3;

// Looks at the first `count` prompts; `count` must not exceed the table's size. An unset prompt is
// skipped, and one under a hidden parent does not count as showing.
std::vector<std::string> promptsShowing(const Gamemanagermain& gm, std::size_t count) {
    std::vector<std::string> showing;
    for (std::size_t i = 0; i < count; ++i) {
        const SceneObject* prompt = gm.*kPrompts[i].second;
        if (prompt != nullptr && prompt->activeInHierarchy()) {
            showing.emplace_back(kPrompts[i].first);
        }
    }
    return showing;
}

// A hit leaves no other trace here than the marker's colour, which must equal kGreen exactly.
// Markers without a sprite are not counted.
int waypointsTurnedGreen(const SceneObject& group) {
    int hit = 0;
    for (const SceneObject* child : group.children()) {
        const auto* marker = child->get<triggerrrrrrtetttstt>();
        if (marker && marker->sprite && marker->sprite->color == triggerrrrrrtetttstt::kGreen) {
            ++hit;
        }
    }
    return hit;
}

}  // namespace

std::string LevelFlightResult::outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Completed:
            return "complete";
        case Outcome::TimedOut:
            return "failed: time out";
        case Outcome::LowAltitude:
            return "failed: low altitude";
        case Outcome::Obstacle:
            return "failed: obstacle";
        // Listed without a default label, so a compiler can warn when a new outcome has no name.
        case Outcome::Unfinished:
            break;
    }
    return "unfinished";
}

// The early returns below leave the outcome at Unfinished, with the level, countdown and waypoint
// count already filled in.
LevelFlightResult LevelFlight::fly(int level, const LevelFlightOptions& options) {
    LevelFlightResult result;
    result.level = level;
    result.countdown = levels::row(level).seconds;
    const LevelCourse& course = levelCourse(level);
    result.waypointCount = static_cast<int>(course.waypoints.size());
    std::vector<Footprint> lowZones;
    for (const LevelCourse::LowArea& a : course.lowAltitude) {
        const LevelCourse::Box& b = a.box;
        // Boxes hold a centre and full sizes: a centre x of 100 with a size of 40 covers 80 to
        // 120.
        lowZones.push_back({b.centre.x - b.size.x / 2, b.centre.z - b.size.z / 2,
                            b.centre.x + b.size.x / 2, b.centre.z + b.size.z / 2,
                            b.centre.y + b.size.y / 2});
    }

    GameSession session;
    Engine& engine = session.engine();
    // A static that belongs to no session, so it has to be set before start() opens the level
    // scene.
    Levelsslection::LevelSelected = level;
    std::optional<SessionRecorder> recorder;
    if (options.record) {
        // The recording carries the scene and level it starts from, so a replay needs nothing from
        // this call.
        Recording start;
        start.scene = scenes::kLevel;
        start.levelSelected = level;
        recorder.emplace(std::move(start));
    }
    if (!session.start(scenes::kLevel)) {
        return result;
    }
    Pilot pilot(session, options.frameSeconds, recorder ? &*recorder : nullptr);
    // The briefing shows from the first frame; its play button can be pressed after it.
    pilot.frame();
    Gamemanagermain* gm = Gamemanagermain::Instance();
    Autopilot* autopilot = nullptr;
    if (gm) {
        pilot.call("Gamemanagermain.playbtninstrct");
        autopilot = pilot.autopilot();
    }
    if (!gm || !autopilot) {
        return result;
    }
    // These references point into the running scene, which must have both panels, the level's
    // group and an Aircraft on the autopilot's object.
    const SceneObject& complete = *gm->levelcompletepanel;
    const SceneObject& failed = *gm->levelfailpanel;
    const SceneObject& group = *gm->levelGroup(level);
    const Aircraft& aircraft = *autopilot->object().get<Aircraft>();
    const SceneObject& plane = aircraft.object();
    if (options.keepPath) {
        // A countdown of 120 s reserves 240 + 64 points, which also covers the overrun and the
        // closing point.
        result.path.reserve(static_cast<std::size_t>(result.countdown / kPathInterval) + 64);
    }

    double nextSample = 0.0;
    bool paused = false;
    bool resumed = false;
    double pausedSince = 0.0;
    const double limit = result.countdown + kOverrun;
    while (!complete.activeSelf() && !failed.activeSelf()) {
        const double now = engine.clock().gameTime();
        // Leaves both panels closed, so the outcome remains Unfinished.
        if (now > limit) {
            break;
        }
        // Pauses at most once. The pause starts by game time but ends by real time, so it ends
        // even if game time stands still; frames keep running meanwhile. The 1e-9 absorbs
        // rounding, as many added frame times may come out just under the wanted seconds and would
        // cost one more frame.
        if (options.pauseAt && !paused && now >= *options.pauseAt) {
            pilot.call("Gamemanagermain.onpause");
            paused = true;
            pausedSince = engine.clock().realTime();
        } else if (paused && !resumed &&
                   engine.clock().realTime() - pausedSince >= options.pauseSeconds - 1e-9) {
            pilot.call("Gamemanagermain.onresume");
            resumed = true;
        }
        pilot.frame();

        const glm::vec3 p = plane.transform().position();
        for (const Footprint& z : lowZones) {
            // Edges belong to the zone, and height does not matter: flying far above it counts
            // too. The top is stored along with each new lowest height, so the two always describe
            // the same zone.
            if (p.x >= z.minX && p.x <= z.maxX && p.z >= z.minZ && p.z <= z.maxZ) {
                const float height = aircraft.model().altitudeAboveGround();
                if (!result.lowestOverLowZone || height < *result.lowestOverLowZone) {
                    result.lowestOverLowZone = height;
                    result.lowZoneTop = z.top;
                }
            }
        }
        if (options.keepPath && engine.clock().gameTime() >= nextSample) {
            result.path.push_back(p);
            // Stepping from the planned time instead of the current one keeps late frames from
            // adding up to a drift.
            nextSample += kPathInterval;
        }
    }
    if (options.keepPath) {
        // Ends the path where the flight ended, between two samples or not.
        result.path.push_back(plane.transform().position());
    }

    // The last frame can take the timer below zero. With a countdown of 120 and a timer of -0.01,
    // 0 s are left and 120 s taken.
    result.timeToSpare = std::max(0.0f, gm->timermain);
    result.timeTaken = result.countdown - result.timeToSpare;
    result.waypointsHit = waypointsTurnedGreen(group);
    result.gameTime = engine.clock().gameTime();
    result.frames = engine.frameCount();
    // If both panels are open, completion wins.
    if (complete.activeSelf()) {
        result.outcome = LevelFlightResult::Outcome::Completed;
    } else if (failed.activeSelf()) {
        result.outcome = failure(*gm, group);
    }
    // No frame may run between this and finish() below, or the recording would end in another
    // state than the hash describes.
    result.endState = StateHash::ofOutcome(engine);
    result.promptsLeft = promptsShowing(*gm, kPrompts.size());
    if (recorder) {
        result.recording = recorder->finish(engine);
    }
    return result;
}

namespace {

InputEvent controlOf(InputEvent::Kind kind, glm::vec3 values) {
    InputEvent e;
    e.kind = kind;
    e.values = values;
    return e;
}

}  // namespace

// Fills in only the level, game time, frame count and prompts. The outcome stays Unfinished, so
// completed() says nothing about this flight.
LevelFlightResult LevelFlight::handTakeOff(int level, const LevelFlightOptions& options) {
    LevelFlightResult result;
    result.level = level;
    GameSession session;
    Engine& engine = session.engine();
    Levelsslection::LevelSelected = level;
    if (!session.start(scenes::kLevel)) {
        return result;
    }
    Pilot pilot(session, options.frameSeconds, nullptr);
    pilot.frame();
    Gamemanagermain* gm = Gamemanagermain::Instance();
    if (gm == nullptr) {
        return result;
    }
    pilot.call("Gamemanagermain.playbtninstrct");
    const Aircraft* aircraft = SceneQueries::activeAircraft(engine.scene());
    if (aircraft == nullptr) {
        return result;
    }
    const auto stick = [&](float pitch) {
        InputPlayer::apply(engine, controlOf(InputEvent::Kind::Stick, {pitch, 0.0f, 0.0f}));
    };
    // Ends when `done` holds, when the game seconds are used up or when the time scale drops to
    // zero. Without the last test the loop would never end, as game time would stop short of
    // `end`.
    const auto flyUntil = [&](auto done, double seconds) {
        for (const double end = engine.clock().gameTime() + seconds;
             !done() && engine.clock().gameTime() < end && engine.clock().timeScale() > 0.0f;) {
            pilot.frame();
        }
    };
    InputPlayer::apply(engine, controlOf(InputEvent::Kind::Drag, {1.0f, 0.0f, 0.0f}));
    // The time limits keep a slow aircraft from holding up the check: if 30 is not passed within
    // 20 s, the pull on the stick follows anyway.
    flyUntil([&] { return aircraft->model().airspeed() > 30.0f; }, 20.0);
    stick(0.6f);
    flyUntil([&] { return aircraft->model().altitudeAboveGround() > 5.0f; }, 5.0);
    stick(0.15f);
    flyUntil([&] { return aircraft->model().altitudeAboveGround() > 50.0f; }, 30.0);
    stick(0.0f);
    // The condition is never true, so this flies the full ten seconds and gives the prompts time
    // to clear.
    flyUntil([] { return false; }, 10.0);
    result.gameTime = engine.clock().gameTime();
    result.frames = engine.frameCount();
    result.promptsLeft = promptsShowing(*gm, kTakeOffPrompts);
    return result;
}

}  // namespace ws::sim
