#include "sim/recording/SessionReplayer.h"

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/flight/Aircraft.h"
#include "progress/Levelsslection.h"
#include "sim/queries/SceneQueries.h"
#include "sim/recording/InputPlayer.h"
#include "sim/recording/RecordedControls.h"
#include "sim/recording/RecordingError.h"
#include "sim/recording/StateHash.h"

namespace ws::sim {

SessionReplayer::SessionReplayer(Recording recording) : recording_(std::move(recording)) {}

GameSessionOptions SessionReplayer::sessionOptions() const {
    GameSessionOptions o;
    o.adMode = recording_.adMode;
    o.backgroundLoadFrames = recording_.loadFrames;
    return o;
}

bool SessionReplayer::begin(GameSession& session) {
    Engine& engine = session.engine();
    Levelsslection::LevelSelected = recording_.levelSelected;
    if (recording_.date) {
        engine.device().setDate(*recording_.date);
    }
    for (const auto& [key, value] : recording_.prefs) {
        if (const int* i = std::get_if<int>(&value)) {
            engine.prefs().setInt(key, *i);
        } else {
            engine.prefs().setString(key, std::get<std::string>(value));
        }
    }
    next_ = 0;
    assists_ = recording_.assists;
    return session.start(recording_.scene);
}

void SessionReplayer::playFrame(GameSession& session) {
    const Recording::Frame& frame = recording_.frames[next_];
    give(session, frame.events);
    ++next_;
    session.engine().frame(frame.seconds);
}

void SessionReplayer::playLastInputs(GameSession& session) {
    give(session, recording_.afterLastFrame);
}

void SessionReplayer::give(GameSession& session, const std::vector<InputEvent>& events) {
    Engine& engine = session.engine();
    for (const InputEvent& e : events) {
        if (e.kind == InputEvent::Kind::AutopilotOn) {
            autopilotOn(session);
        } else if (e.kind == InputEvent::Kind::AutopilotOff) {
            // What the autopilot does when it hands back the controls.
            if (Aircraft* aircraft = SceneQueries::activeAircraft(engine.scene())) {
                aircraft->setStick(0.0f, 0.0f, 0.0f);
                aircraft->setBrake(false);
            }
        } else if (e.kind == InputEvent::Kind::Assists) {
            assists_ = FlightAssists::fromText(e.name).value_or(FlightAssists::none());
        } else if (const std::string fault = InputPlayer::apply(engine, e); !fault.empty()) {
            throw RecordingError("replay", static_cast<int>(next_) + 1, place() + ": " + fault);
        }
    }
    // As the runner hands its assists to whichever aircraft flies, before each frame.
    if (engine.hasScene()) {
        if (Aircraft* aircraft = SceneQueries::activeAircraft(engine.scene())) {
            aircraft->setAssists(assists_);
        }
    }
}

std::uint64_t SessionReplayer::playAll(GameSession& session) {
    while (!done()) {
        playFrame(session);
    }
    playLastInputs(session);
    return StateHash::ofOutcome(session.engine());
}

std::string SessionReplayer::place() const {
    return done() ? "after the last frame" : "frame " + std::to_string(next_ + 1);
}

void SessionReplayer::autopilotOn(GameSession& session) {
    Scene& scene = session.engine().scene();
    Aircraft* aircraft = SceneQueries::activeAircraft(scene);
    if (!aircraft) {
        throw RecordingError("replay", static_cast<int>(next_) + 1,
                             place() + ": the autopilot took over, but scene \"" + scene.name() +
                                 "\" has no active aircraft");
    }
    std::vector<StepControls> steps;
    for (std::size_t i = next_; i < recording_.frames.size(); ++i) {
        const std::vector<StepControls>& s = recording_.frames[i].steps;
        steps.insert(steps.end(), s.begin(), s.end());
    }
    const ThrottleInput* lever = SceneQueries::throttleLever(scene, aircraft);
    ScrollBar* bar = lever ? SceneQueries::throttleBar(*lever) : nullptr;
    SceneObject& plane = aircraft->object();
    if (RecordedControls* old = plane.get<RecordedControls>()) {
        old->setEnabled(false);
    }
    plane.add<RecordedControls>(std::move(steps), bar);
}

}  // namespace ws::sim
