#include "sim/script/CommandRunner.h"

#include "engine/core/EscapeControls.h"
#include "engine/core/FieldText.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/flight/Aircraft.h"
#include "engine/flight/Autopilot.h"
#include "engine/flight/ThrottleInput.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/TapRouter.h"
#include "engine/ui/UiElement.h"
#include "scenes/GameSession.h"
#include "scenes/levels/LevelAutopilot.h"
#include "sim/queries/AmbiguousName.h"
#include "sim/queries/SceneDump.h"
#include "sim/queries/SceneQueries.h"
#include "sim/recording/SessionRecorder.h"
#include "sim/script/ScriptError.h"

namespace ws::sim {

namespace {

// Small enough to sit inside any zone of the game, large enough to be sensed in one step.
constexpr float kProbeSize = 0.5f;

// Takes the first component that is a UiElement, or null when the object has none, which `tap`
// reports as a failure.
UiElement* uiElementOf(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (auto* e = dynamic_cast<UiElement*>(c.get())) {
            return e;
        }
    }
    return nullptr;
}

// Walks the whole subtree, so colliders on children are reached even when the object itself has
// none.
void markMoving(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (auto* collider = dynamic_cast<Collider*>(c.get())) {
            collider->markMoving();
        }
    }
    for (const SceneObject* child : object.children()) {
        markMoving(*child);
    }
}

}  // namespace

// The session and the stream are held by reference and must outlive the runner; the settings
// become its own.
CommandRunner::CommandRunner(GameSession& session, RunSettings settings, std::ostream& out)
    : session_(session), settings_(std::move(settings)), out_(out), reader_(session) {}

// A name lookup that fits several things throws without knowing the script line, so it is caught
// here, once for every kind of command, and thrown again with the file and line. Other exceptions
// pass through unchanged.
void CommandRunner::run(const Command& c) {
    try {
        runCommand(c);
    } catch (const AmbiguousName& e) {
        error(c, e.what());
    }
}

void CommandRunner::runCommand(const Command& c) {
    Engine& engine = session_.engine();
    switch (c.kind) {
        case CommandKind::Run:
            runSeconds(c.number);
            break;
        case CommandKind::Frames:
            for (double i = 0; i < c.number && !engine.device().quitRequested(); ++i) {
                frame();
            }
            break;
        case CommandKind::Until:
            until(c);
            break;
        case CommandKind::Expect:
            expect(c);
            break;
        case CommandKind::Tap:
            tap(c);
            break;
        case CommandKind::Call:
            call(c);
            break;
        case CommandKind::KeyDown:
            engine.keyboard().setHeld(c.detail().name, true);
            if (recorder_) {
                recorder_->keyDown(c.detail().name);
            }
            break;
        case CommandKind::KeyUp:
            engine.keyboard().setHeld(c.detail().name, false);
            if (recorder_) {
                recorder_->keyUp(c.detail().name);
            }
            break;
        case CommandKind::KeyPress:
            engine.keyboard().setHeld(c.detail().name, true);
            if (recorder_) {
                recorder_->keyDown(c.detail().name);
            }
            releaseAfterFrame_.push_back(c.detail().name);
            break;
        case CommandKind::Place:
            refuseWhileRecording(c, "place");
            place(c);
            break;
        case CommandKind::Spawn:
            refuseWhileRecording(c, "spawn");
            spawn(c);
            break;
        case CommandKind::Despawn:
            refuseWhileRecording(c, "despawn");
            despawn(c);
            break;
        case CommandKind::Throttle:
            throttle(c);
            break;
        case CommandKind::Stick:
        case CommandKind::Brake:
            stick(c);
            break;
        case CommandKind::AdVideo:
        case CommandKind::AdVideoSeconds:
        case CommandKind::AdGameCentreEnter:
            refuseWhileRecording(c, "ad");
            ads(c);
            break;
        case CommandKind::SetPrefInt:
        case CommandKind::SetPrefString:
        case CommandKind::ClearPrefs:
            refuseWhileRecording(c, "set pref and clear prefs");
            prefs(c);
            break;
        case CommandKind::SetDate:
            refuseWhileRecording(c, "set date");
            engine.device().setDate(*c.detail().date);
            break;
        case CommandKind::Print:
            print(c);
            break;
        case CommandKind::Dump:
            dump(c);
            break;
        case CommandKind::Autopilot:
            autopilot(c);
            break;
        case CommandKind::Assist:
            assist(c);
            break;
    }
}

void CommandRunner::frame() {
    if (recorder_) {
        recorder_->frame(settings_.frameSeconds);
    }
    handAssistsOn();
    session_.engine().frame(settings_.frameSeconds);
    for (const std::string& key : releaseAfterFrame_) {
        session_.engine().keyboard().setHeld(key, false);
        if (recorder_) {
            recorder_->keyUp(key);
        }
    }
    releaseAfterFrame_.clear();
}

// A span that is not a whole number of frames is rounded up. At 1/60 s a frame, 0.02 s is not
// reached after one frame (0.0167) and ends after the second (0.0333). A span of zero runs no
// frame.
void CommandRunner::runSeconds(double seconds) {
    Engine& engine = session_.engine();
    // The small allowance keeps a sum of float frames from owing one frame too many.
    const double end = engine.clock().realTime() + seconds - 1e-9;
    while (engine.clock().realTime() < end && !engine.device().quitRequested()) {
        frame();
    }
}

void CommandRunner::until(const Command& c) {
    Engine& engine = session_.engine();
    const Expectation& e = c.detail().expectation;
    const double end = engine.clock().realTime() + c.number - 1e-9;
    Reading r = reader_.read(e.path);
    while (!(r.found && Comparison::holds(r.text, e.op, e.expected))) {
        if (engine.clock().realTime() >= end || engine.device().quitRequested()) {
            fail(c, "expected " + describe(e) + ", got " + r.shown() + " (gave up after " +
                        fieldtext::number(c.number) + " s)");
            return;
        }
        frame();
        r = reader_.read(e.path);
    }
    pass(c, describe(e));
}

void CommandRunner::expect(const Command& c) {
    const Expectation& e = c.detail().expectation;
    const Reading r = reader_.read(e.path);
    if (r.found && Comparison::holds(r.text, e.op, e.expected)) {
        pass(c, describe(e));
    } else {
        fail(c, "expected " + describe(e) + ", got " + r.shown());
    }
}

void CommandRunner::tap(const Command& c) {
    Scene& scene = session_.engine().scene();
    SceneObject* target = SceneQueries::object(scene, c.detail().name);
    if (!target) {
        fail(c, "tap " + c.detail().name + ": no object \"" + c.detail().name + "\" in scene \"" +
                    scene.name() + "\"");
        return;
    }
    if (!target->activeInHierarchy()) {
        fail(c, "tap " + c.detail().name + ": \"" + target->path() + "\" is not visible");
        return;
    }
    const UiElement* element = uiElementOf(*target);
    if (!element) {
        fail(c, "tap " + c.detail().name + ": \"" + target->path() + "\" is not a UI element");
        return;
    }
    const glm::vec2 point = element->centre();
    const UiElement* top = TapRouter::hitTest(scene, point);
    if (session_.engine().loadPending()) {
        note(c,
             "tap " + c.detail().name + " ignored: scene \"" + scene.name() + "\" is being left");
    } else if (!TapRouter::takesTaps(scene)) {
        note(c, "tap " + c.detail().name + " ignored: scene \"" + scene.name() +
                    "\" holds its taps for now");
    } else if (!top) {
        note(c, "tap " + c.detail().name + " hit nothing (the element does not take taps)");
    } else if (top != element) {
        note(c, "tap " + c.detail().name + " blocked by \"" + top->object().path() + "\"");
    }
    TapRouter::tap(scene, point);
    if (recorder_) {
        recorder_->tap(point);
    }
}

void CommandRunner::call(const Command& c) {
    Scene& scene = session_.engine().scene();
    Component* component = SceneQueries::liveComponent(scene, c.detail().component);
    if (!component) {
        fail(c, "call " + c.detail().component + "." + c.detail().name + ": no " +
                    c.detail().component + " in scene \"" + scene.name() + "\"");
        return;
    }
    const HandlerInfo* handler = component->classInfo().findHandler(c.detail().name);
    if (!handler) {
        std::string known;
        for (const HandlerInfo& h : component->classInfo().handlers) {
            known += (known.empty() ? "" : ", ") + h.name;
        }
        error(c, c.detail().component + " has no handler " + c.detail().name +
                     (known.empty() ? std::string(" (it has none)") : " (it has " + known + ")"));
    }
    if (handler->takesArgument != c.detail().hasText) {
        error(c, c.detail().component + "." + c.detail().name +
                     (handler->takesArgument ? " takes one argument" : " takes no argument"));
    }
    if (recorder_) {
        // A recording names the class, which is how a replay finds the same component again.
        const std::string target = component->classInfo().name + "." + c.detail().name;
        if (c.detail().hasText) {
            recorder_->call(target, c.detail().text);
        } else {
            recorder_->call(target);
        }
    }
    handler->call(*component, c.detail().text);
}

// Gives a reference that is always valid, because a missing object throws. `tap` and `dump` look
// their object up themselves, since there a missing one is only a failure.
SceneObject& CommandRunner::object(const Command& c, const std::string& name) {
    Scene& scene = session_.engine().scene();
    SceneObject* found = SceneQueries::object(scene, name);
    if (!found) {
        error(c, "no object \"" + name + "\" in scene \"" + scene.name() + "\"");
    }
    return *found;
}

// A point is used as written and `Away` is worked out from the scene. A zone leaves the switch and
// is resolved below from name to object to collider, each step throwing when it finds nothing.
glm::vec3 CommandRunner::where(const Command& c, const Location& location) {
    Scene& scene = session_.engine().scene();
    switch (location.kind) {
        case Location::Kind::Point:
            return location.point;
        case Location::Kind::Away:
            return SceneQueries::farAway(scene);
        case Location::Kind::Zone:
            break;
    }
    const SceneObject* zone = SceneQueries::zone(scene, location.zone);
    if (!zone) {
        error(c, "no zone \"" + location.zone + "\" in scene \"" + scene.name() +
                     "\" (neither an object nor a component class in it)");
    }
    const Collider* collider = SceneQueries::collider(*zone);
    if (!collider) {
        error(c, "zone \"" + zone->path() + "\" has no collider");
    }
    // The collider's centre is used and not the object's own position, as the two can differ.
    return SceneQueries::centre(*collider);
}

void CommandRunner::place(const Command& c) {
    SceneObject& target = object(c, c.detail().name);
    // Scenery the level marked as still is moving now, and so is whatever hangs under it.
    markMoving(target);
    target.transform().setPosition(where(c, c.detail().location));
    // The flight model owns an aircraft's position and would put it back at its next step;
    // starting it again takes the new position (on its wheels near the ground, else in flight).
    if (auto* aircraft = target.get<Aircraft>(); aircraft && target.activeInHierarchy()) {
        aircraft->start();
    }
}

void CommandRunner::spawn(const Command& c) {
    Scene& scene = session_.engine().scene();
    if (scene.find(c.detail().name)) {
        error(c,
              "an object \"" + c.detail().name + "\" is already in scene \"" + scene.name() + "\"");
    }
    const glm::vec3 position = where(c, c.detail().location);
    SceneObject& probe = scene.create(c.detail().name);
    probe.setTag(c.detail().text);
    probe.transform().setPosition(position);
    probe.add<Body>();
    probe.add<BoxCollider>().size = glm::vec3(kProbeSize);
}

void CommandRunner::despawn(const Command& c) {
    SceneObject& probe = object(c, c.detail().name);
    // Inactive at once, so zones see it leave at the next step rather than when it is freed.
    probe.setActive(false);
    session_.engine().scene().destroy(probe);
}

// Moves the on-screen bar and does not set the engine power directly, so the value takes the path
// a drag of the lever takes.
void CommandRunner::throttle(const Command& c) {
    Scene& scene = session_.engine().scene();
    const Aircraft* aircraft = SceneQueries::activeAircraft(scene);
    if (!aircraft) {
        error(c, "no active aircraft in scene \"" + scene.name() + "\"");
    }
    const ThrottleInput* lever = SceneQueries::throttleLever(scene, aircraft);
    // A missing lever and a lever without a bar both end as null here and share one error.
    ScrollBar* bar = lever ? SceneQueries::throttleBar(*lever) : nullptr;
    if (!bar) {
        error(c, "no throttle bar for the active aircraft in scene \"" + scene.name() + "\"");
    }
    bar->setValue(static_cast<float>(c.number));
    // The recorder gets the value narrowed to float, the same one the bar was given.
    if (recorder_) {
        recorder_->drag(static_cast<float>(c.number));
    }
}

void CommandRunner::stick(const Command& c) {
    Scene& scene = session_.engine().scene();
    Aircraft* aircraft = SceneQueries::activeAircraft(scene);
    if (!aircraft) {
        error(c, "no active aircraft in scene \"" + scene.name() + "\"");
    }
    if (c.kind == CommandKind::Brake) {
        aircraft->setBrake(c.detail().on);
        if (recorder_) {
            recorder_->brake(c.detail().on);
        }
        return;
    }
    // The hand on the stick takes the aircraft back from an autopilot, as in the window.
    auto* pilot = aircraft->object().get<Autopilot>();
    if (!pilot) {
        pilot = dynamic_cast<Autopilot*>(SceneQueries::component(scene, Autopilot::kClassName));
    }
    if (pilot && pilot->engaged) {
        pilot->disengage();
        if (recorder_) {
            recorder_->autopilotOff();
        }
    }
    const CommandDetail& d = c.detail();
    aircraft->setStick(d.stick[0], d.stick[1], d.stick[2], d.keys);
    if (recorder_) {
        recorder_->stick(d.stick[0], d.stick[1], d.stick[2], d.keys);
    }
}

void CommandRunner::assist(const Command& c) {
    const CommandDetail& d = c.detail();
    if (d.name == "all") {
        for (const FlightAssists::Name name : FlightAssists::kNames) {
            assists_[name] = d.on;
        }
    } else if (const std::optional<FlightAssists::Name> name = FlightAssists::named(d.name)) {
        assists_[*name] = d.on;
    }
    if (recorder_) {
        recorder_->assists(assists_);
    }
    handAssistsOn();
}

// As the window hands the player's settings to whichever aircraft the scene flies.
void CommandRunner::handAssistsOn() {
    if (!session_.engine().hasScene()) {
        return;
    }
    if (Aircraft* aircraft = SceneQueries::activeAircraft(session_.engine().scene())) {
        aircraft->setAssists(assists_);
    }
}

void CommandRunner::autopilot(const Command& c) {
    Scene& scene = session_.engine().scene();
    // In a level the selected level's course is flown; other scenes bring their own autopilot.
    if (c.detail().on) {
        if (Autopilot* pilot = LevelAutopilot::engage(scene)) {
            if (recorder_) {
                recorder_->autopilotOn(pilot->object());
            }
            return;
        }
    }
    Aircraft* aircraft = SceneQueries::activeAircraft(scene);
    if (!aircraft) {
        error(c, "no active aircraft in scene \"" + scene.name() + "\"");
    }
    auto* pilot = aircraft->object().get<Autopilot>();
    if (!pilot) {
        pilot = dynamic_cast<Autopilot*>(SceneQueries::component(scene, Autopilot::kClassName));
    }
    if (!pilot) {
        error(c, "autopilot is not available: scene \"" + scene.name() +
                     "\" has no Autopilot to fly the course");
    }
    if (c.detail().on) {
        pilot->fly(*aircraft);
        if (ThrottleInput* lever = SceneQueries::throttleLever(scene, aircraft)) {
            if (ScrollBar* bar = SceneQueries::throttleBar(*lever)) {
                pilot->useThrottleLever(*bar);
            }
        }
        pilot->engage();
        if (recorder_) {
            recorder_->autopilotOn(aircraft->object());
        }
    } else {
        pilot->disengage();
        if (recorder_) {
            recorder_->autopilotOff();
        }
    }
}

// Does nothing without a recorder. With one it throws, so the run stops at this line and the
// failure count stays as it was.
void CommandRunner::refuseWhileRecording(const Command& c, const char* what) const {
    if (recorder_) {
        error(c, std::string(what) +
                     " cannot be recorded: a recording holds only inputs (keys, taps, throttle, "
                     "calls, autopilot) and frame times");
    }
}

void CommandRunner::print(const Command& c) {
    const Reading r = reader_.read(c.detail().expectation.path);
    if (!settings_.quiet) {
        // Flushed, so a program reading the output sees each value the moment it is true.
        out_ << escapeControls(source(c) + ": " + c.detail().expectation.path.source + " = " +
                               r.shown())
             << "\n"
             << std::flush;
    }
}

void CommandRunner::dump(const Command& c) {
    Scene& scene = session_.engine().scene();
    if (c.detail().name.empty()) {
        if (!settings_.quiet) {
            out_ << SceneDump::json(scene);
        }
        return;
    }
    const SceneObject* target = SceneQueries::object(scene, c.detail().name);
    if (!target) {
        fail(c, "dump " + c.detail().name + ": no object \"" + c.detail().name + "\" in scene \"" +
                    scene.name() + "\"");
        return;
    }
    if (!settings_.quiet) {
        out_ << SceneDump::json(*target);
    }
}

void CommandRunner::ads(const Command& c) {
    SimulatedAdHost& host = session_.adHost();
    if (c.kind == CommandKind::AdVideoSeconds) {
        host.setVideoSeconds(c.number);
    } else if (c.kind == CommandKind::AdGameCentreEnter) {
        host.reportGameCentreEntry();
    } else if (c.detail().name == "watched") {
        host.setVideoOutcome(SimulatedAdHost::VideoOutcome::Watched);
    } else if (c.detail().name == "closed") {
        host.setVideoOutcome(SimulatedAdHost::VideoOutcome::ClosedEarly);
    } else {
        host.setVideoOutcome(SimulatedAdHost::VideoOutcome::Unavailable);
    }
}

void CommandRunner::prefs(const Command& c) {
    PreferenceStore& store = session_.engine().prefs();
    if (c.kind == CommandKind::SetPrefInt) {
        store.setInt(c.detail().name, static_cast<int>(c.number));
    } else if (c.kind == CommandKind::SetPrefString) {
        store.setString(c.detail().name, c.detail().text);
    } else {
        store.clear();
    }
}

std::string CommandRunner::source(const Command& c) const {
    return (c.fileName().empty() ? settings_.file : c.fileName()) + ":" + std::to_string(c.line);
}

// Built from the text as written on both sides, so messages quote the script and not a parsed
// form.
std::string CommandRunner::describe(const Expectation& e) const {
    return e.path.source + " " + std::string(Comparison::opText(e.op)) + " " + e.expectedSource;
}

void CommandRunner::pass(const Command& c, const std::string& what) {
    if (c.kind == CommandKind::Expect || c.kind == CommandKind::Until) {
        ++passed_;
    }
    if (!settings_.quiet) {
        out_ << escapeControls(source(c) + ": ok: " + what) << "\n";
    }
}

void CommandRunner::note(const Command& c, const std::string& what) {
    if (!settings_.quiet) {
        out_ << escapeControls(source(c) + ": " + what) << "\n";
    }
}

void CommandRunner::fail(const Command& c, const std::string& message) {
    ++failed_;
    out_ << escapeControls(source(c) + ": " + message) << "\n";
}

void CommandRunner::error(const Command& c, const std::string& what) const {
    throw ScriptError(c.fileName().empty() ? settings_.file : c.fileName(), c.line, what);
}

}  // namespace ws::sim
