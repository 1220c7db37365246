/*
 * Finds the aircraft in use through the controller singleton and attaches, renews or releases an
 * autopilot on it. Both entry points use the same lookups and keep nothing between calls; the
 * Autopilot component on the aircraft carries the state.
 */
#include "scenes/levels/LevelAutopilot.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/flight/Aircraft.h"
#include "engine/flight/Autopilot.h"
#include "engine/flight/ThrottleInput.h"
#include "engine/ui/ScrollBar.h"
#include "flow/Gamemanagermain.h"
#include "levels/LevelCourses.h"
#include "progress/Levelsslection.h"
#include "scenes/levels/CoursePlan.h"
#include "shared/LevelNumber.h"

namespace ws {

namespace {

// The controller of this very scene; a stale one from an earlier scene does not count.
Gamemanagermain* controllerOf(const Scene& scene) {
    Gamemanagermain* gm = Gamemanagermain::Instance();
    return gm && &gm->object().scene() == &scene ? gm : nullptr;
}

// Goes by which aircraft is active, not by the picked level. If both are active, planeone wins
// because it is tested first.
SceneObject* flownAircraft(const Gamemanagermain& gm) {
    for (SceneObject* plane : {gm.planeone.get(), gm.planetwo.get()}) {
        if (plane && plane->activeInHierarchy() && plane->get<Aircraft>()) {
            return plane;
        }
    }
    return nullptr;
}

// Prefers the bar linked to the ThrottleInput, then a ScrollBar on the controller's own object.
// When neither exists the result is null and engage skips the lever.
ScrollBar* leverOf(const Gamemanagermain& gm) {
    const ThrottleInput* input = gm.object().get<ThrottleInput>();
    if (input && input->scrollBar) {
        return input->scrollBar.get();
    }
    return gm.object().get<ScrollBar>();
}

}  // namespace

Autopilot* LevelAutopilot::engage(Scene& scene) {
    const int level = Levelsslection::LevelSelected;
    Gamemanagermain* gm = controllerOf(scene);
    if (!gm || !levels::isLevel(level)) {
        return nullptr;
    }
    SceneObject* plane = flownAircraft(*gm);
    if (!plane) {
        return nullptr;
    }
    Autopilot* pilot = plane->get<Autopilot>();
    if (!pilot) {
        pilot = &plane->add<Autopilot>();
        // Set only when the component is new: a repeated call keeps the plan and renews just the
        // aircraft, the lever and the engagement.
        pilot->setPlan(coursePlan(levelCourse(level)));
    }
    pilot->fly(*plane->get<Aircraft>());
    if (ScrollBar* lever = leverOf(*gm)) {
        pilot->useThrottleLever(*lever);
    }
    pilot->engage();
    return pilot;
}

void LevelAutopilot::disengage(Scene& scene) {
    if (const Gamemanagermain* gm = controllerOf(scene)) {
        if (SceneObject* plane = flownAircraft(*gm)) {
            if (Autopilot* pilot = plane->get<Autopilot>()) {
                pilot->disengage();
            }
        }
    }
}

}  // namespace ws
