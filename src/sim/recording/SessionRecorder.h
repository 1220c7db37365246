#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "sim/recording/ControlsRecorder.h"
#include "sim/recording/Recording.h"

namespace ws {
class Engine;
class SceneObject;
}  // namespace ws

namespace ws::sim {

// Writes down a session as it is played, for SessionReplayer to play again: whoever feeds the
// game (the scenario runner, the desktop window, the level check) tells it every input as it
// gives it and every frame just before running it. Once the level autopilot flies, the controls
// it sets are noted at every physics step, so the replay needs no autopilot.
class SessionRecorder {
  public:
    // `start` says how the session began: scene, picked level, ad mode, date, preferences.
    explicit SessionRecorder(Recording start);

    // Inputs given before the next frame.
    void record(InputEvent event);
    void keyDown(std::string_view key);
    void keyUp(std::string_view key);
    void tap(glm::vec2 point);
    void drag(float throttle);
    void stick(float pitch, float roll, float yaw, bool keys = false);
    void assists(const FlightAssists& assists);
    void brake(bool held);
    // `target` is "Class.handler".
    void call(std::string target);
    void call(std::string target, std::string argument);
    // The level autopilot now flies `aircraft`; from here its controls are noted step by step.
    void autopilotOn(SceneObject& aircraft);
    void autopilotOff();

    // Right before each frame, with the real seconds it is given.
    void frame(double seconds);
    // The recording so far, closed with the fingerprint of the state the session is in now.
    Recording finish(Engine& engine);

  private:
    void collectSteps();

    Recording recording_;
    std::vector<InputEvent> pending_;
    std::shared_ptr<ControlsRecorder::Log> steps_ = std::make_shared<ControlsRecorder::Log>();
};

}  // namespace ws::sim
