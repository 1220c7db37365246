/*
 * Sends an event to its target by kind, looking up aircraft, lever or component afresh in the
 * current scene on each call, so no pointer outlives a scene change. Text comes back only when a
 * target is absent, and then nothing has been changed.
 */
#include "sim/recording/InputPlayer.h"

#include "engine/core/Engine.h"
#include "engine/flight/Aircraft.h"
#include "engine/flight/ThrottleInput.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/TapRouter.h"
#include "sim/queries/SceneQueries.h"

namespace ws::sim {

std::string InputPlayer::apply(Engine& engine, const InputEvent& e) {
    using K = InputEvent::Kind;
    Scene& scene = engine.scene();
    switch (e.kind) {
        case K::KeyDown:
        case K::KeyUp:
            engine.keyboard().setHeld(e.name, e.kind == K::KeyDown);
            return {};
        case K::Tap:
            TapRouter::tap(scene, {e.values.x, e.values.y});
            return {};
        case K::Drag: {
            const Aircraft* aircraft = SceneQueries::activeAircraft(scene);
            const ThrottleInput* lever = SceneQueries::throttleLever(scene, aircraft);
            ScrollBar* bar = lever ? SceneQueries::throttleBar(*lever) : nullptr;
            if (!bar) {
                return "no throttle bar in scene \"" + scene.name() + "\"";
            }
            bar->setValue(e.values.x);
            return {};
        }
        case K::Stick:
        case K::Brake: {
            Aircraft* aircraft = SceneQueries::activeAircraft(scene);
            if (!aircraft) {
                return "no active aircraft in scene \"" + scene.name() + "\"";
            }
            if (e.kind == K::Stick) {
                aircraft->setStick(e.values.x, e.values.y, e.values.z, e.keys);
            } else {
                // Zero releases the brake and any other value holds it.
                aircraft->setBrake(e.values.x != 0.0f);
            }
            return {};
        }
        // The name is split at its first dot, so "Menu.open" gives class "Menu" and handler
        // "open". Without a dot the whole name is the class and the handler is empty.
        case K::Call: {
            const std::size_t dot = e.name.find('.');
            const std::string cls = e.name.substr(0, dot);
            const std::string handler = dot == std::string::npos ? "" : e.name.substr(dot + 1);
            Component* c = SceneQueries::component(scene, cls);
            const HandlerInfo* h = c ? c->classInfo().findHandler(handler) : nullptr;
            // A handler that differs from the event in taking an argument is refused like an
            // absent one, so no argument is dropped or made up.
            if (!h || h->takesArgument != e.hasArgument) {
                return "no handler " + e.name + (e.hasArgument ? " taking an argument" : "") +
                       " in scene \"" + scene.name() + "\"";
            }
            h->call(*c, e.argument);
            return {};
        }
        // Nothing is done for these, yet the empty text returned reads as success, so the caller
        // has to deal with them itself.
        case K::AutopilotOn:
        case K::AutopilotOff:
        case K::Assists:
            break;
    }
    return {};
}

}  // namespace ws::sim
