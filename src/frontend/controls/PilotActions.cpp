#include "frontend/controls/PilotActions.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/flight/Aircraft.h"
#include "engine/flight/Autopilot.h"
#include "engine/flight/ThrottleInput.h"
#include "engine/ui/ScrollBar.h"
#include "flow/Gamemanagermain.h"
#include "scenes/levels/LevelAutopilot.h"

namespace ws::frontend {
namespace {

template <class T>
T* firstActive(const Scene& scene) {
    T* found = nullptr;
    scene.forEach([&](const SceneObject& object) {
        if (found != nullptr || !object.activeInHierarchy()) {
            return;
        }
        if (T* c = object.get<T>(); c != nullptr && c->enabled()) {
            found = c;
        }
    });
    return found;
}

/// The lever the throttle keys move: the level's throttle input's bar, else the bar beside the
/// level controller.
ScrollBar* throttleLever(const Scene& scene) {
    if (const ThrottleInput* input = firstActive<ThrottleInput>(scene)) {
        return input->scrollBar ? input->scrollBar.get() : input->object().get<ScrollBar>();
    }
    if (const Gamemanagermain* gm = firstActive<Gamemanagermain>(scene)) {
        return gm->object().get<ScrollBar>();
    }
    return nullptr;
}

}  // namespace

void PilotActions::pauseOrResume(Engine& engine, bool pauseWanted, bool focusLost) {
    if (!engine.hasScene()) {
        return;
    }
    // A scene being left takes no more input, like its buttons: a pause now would freeze the next.
    if ((pauseWanted || focusLost) && !engine.loadPending()) {
        // Only a level scene has a controller with a pause panel; elsewhere the keys do nothing.
        if (Gamemanagermain* gm = firstActive<Gamemanagermain>(engine.scene())) {
            const bool paused = gm->pausepanel != nullptr && gm->pausepanel->activeInHierarchy();
            const bool running = engine.clock().timeScale() > 0.0f;
            if (paused && pauseWanted) {
                gm->onresume();
            } else if (!paused && running) {
                gm->onpause();
            }
        }
    }
}

void PilotActions::toggleAutopilot(Engine& engine) {
    if (!engine.hasScene() || engine.clock().timeScale() <= 0.0f) {
        return;
    }
    Autopilot* autopilot = firstActive<Autopilot>(engine.scene());
    if (autopilot != nullptr && autopilot->engaged) {
        autopilot->disengage();
    } else {
        // A level hands its aircraft to an autopilot flying the picked level's course.
        LevelAutopilot::engage(engine.scene());
    }
}

void PilotActions::fly(Engine& engine, const PilotAxes& axes, const FlightAssists& assists,
                       double realSeconds) {
    if (!engine.hasScene() || engine.clock().timeScale() <= 0.0f) {
        return;
    }
    if (axes.throttle != 0.0f) {
        if (ScrollBar* lever = throttleLever(engine.scene())) {
            lever->setValue(lever->value() +
                            axes.throttle * kThrottleRate * static_cast<float>(realSeconds));
        }
    }
    Aircraft* aircraft = firstActive<Aircraft>(engine.scene());
    if (aircraft == nullptr) {
        return;
    }
    aircraft->setAssists(assists);
    const bool steering = axes.pitch != 0.0f || axes.roll != 0.0f || axes.yaw != 0.0f;
    if (Autopilot* autopilot = firstActive<Autopilot>(engine.scene());
        autopilot != nullptr && autopilot->engaged) {
        if (!steering) {
            return;  // the autopilot has the controls
        }
        autopilot->disengage();
    }
    // The player's stick replaces the aircraft's own arrow-key reading, which knows no W/S or
    // controller.
    aircraft->setKeyboardControl(false);
    aircraft->setStick(axes.pitch, axes.roll, axes.yaw, axes.keys);
    aircraft->setBrake(axes.brake);
}

}  // namespace ws::frontend
