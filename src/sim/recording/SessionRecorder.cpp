#include "sim/recording/SessionRecorder.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "sim/recording/StateHash.h"

namespace ws::sim {

namespace {

InputEvent event(InputEvent::Kind kind, glm::vec3 values = glm::vec3(0.0f)) {
    InputEvent e;
    e.kind = kind;
    e.values = values;
    return e;
}

}  // namespace

SessionRecorder::SessionRecorder(Recording start) : recording_(std::move(start)) {
    recording_.frames.clear();
    recording_.afterLastFrame.clear();
    recording_.endState.reset();
}

void SessionRecorder::record(InputEvent e) {
    pending_.push_back(std::move(e));
}

void SessionRecorder::keyDown(std::string_view key) {
    InputEvent e = event(InputEvent::Kind::KeyDown);
    e.name = key;
    record(std::move(e));
}

void SessionRecorder::keyUp(std::string_view key) {
    InputEvent e = event(InputEvent::Kind::KeyUp);
    e.name = key;
    record(std::move(e));
}

void SessionRecorder::tap(glm::vec2 point) {
    record(event(InputEvent::Kind::Tap, {point.x, point.y, 0.0f}));
}

void SessionRecorder::drag(float throttle) {
    record(event(InputEvent::Kind::Drag, {throttle, 0.0f, 0.0f}));
}

void SessionRecorder::stick(float pitch, float roll, float yaw, bool keys) {
    InputEvent e = event(InputEvent::Kind::Stick, {pitch, roll, yaw});
    e.keys = keys;
    record(std::move(e));
}

void SessionRecorder::assists(const FlightAssists& assists) {
    InputEvent e = event(InputEvent::Kind::Assists);
    e.name = assists.text();
    record(std::move(e));
}

void SessionRecorder::brake(bool held) {
    record(event(InputEvent::Kind::Brake, {held ? 1.0f : 0.0f, 0.0f, 0.0f}));
}

void SessionRecorder::call(std::string target) {
    InputEvent e = event(InputEvent::Kind::Call);
    e.name = std::move(target);
    record(std::move(e));
}

void SessionRecorder::call(std::string target, std::string argument) {
    InputEvent e = event(InputEvent::Kind::Call);
    e.name = std::move(target);
    e.argument = std::move(argument);
    e.hasArgument = true;
    record(std::move(e));
}

void SessionRecorder::autopilotOn(SceneObject& aircraft) {
    // Turning the autopilot on again must not add a second recorder, which would note each step
    // twice.
    if (!aircraft.get<ControlsRecorder>()) {
        aircraft.add<ControlsRecorder>(steps_);
    }
    record(event(InputEvent::Kind::AutopilotOn));
}

void SessionRecorder::autopilotOff() {
    record(event(InputEvent::Kind::AutopilotOff));
}

void SessionRecorder::frame(double seconds) {
    // Must come before the push: if steps 1 and 2 ran in frame A, opening frame B first would
    // credit them to B.
    collectSteps();
    recording_.frames.push_back({seconds, std::move(pending_), {}});
    pending_.clear();
}

Recording SessionRecorder::finish(Engine& engine) {
    collectSteps();
    Recording done = recording_;
    // Inputs no frame has seen yet have still changed the state the fingerprint is taken of.
    done.afterLastFrame = pending_;
    done.endState = StateHash::ofOutcome(engine);
    return done;
}

void SessionRecorder::collectSteps() {
    if (steps_->empty()) {
        return;
    }
    // Steps logged before the first frame have no frame to go to and are dropped.
    if (!recording_.frames.empty()) {
        std::vector<StepControls>& into = recording_.frames.back().steps;
        into.insert(into.end(), steps_->begin(), steps_->end());
    }
    steps_->clear();
}

}  // namespace ws::sim
