#include "scenes/levels/LevelLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/flight/Aircraft.h"
#include "engine/flight/ThrottleInput.h"
#include "flow/Gamemanagermain.h"
#include "flow/levelbaseobjects.h"
#include "levels/LevelCourses.h"
#include "levels/LevelTable.h"
#include "presentation/LevelRecord.h"
#include "progress/Levelsslection.h"
#include "shared/LevelNumber.h"

namespace ws {

namespace {

GroundQuery::Patch paved(const LevelCourse::Box& runway) {
    return {runway.centre.x - runway.size.x * 0.5f,
            runway.centre.z - runway.size.z * 0.5f,
            runway.centre.x + runway.size.x * 0.5f,
            runway.centre.z + runway.size.z * 0.5f,
            0.0f,
            GroundQuery::Surface::Paved};
}

// Grass everywhere but on the two runways of the picked level, so a level is flown, not driven.
GroundQuery groundOf(int level) {
    GroundQuery ground = GroundQuery::flat(0.0f, GroundQuery::Surface::Grass);
    ground.addPatch(paved(LevelCourse::kDepartureRunway));
    ground.addPatch(paved(levelCourse(level).arrivalRunway()));
    return ground;
}

}  // namespace

void buildLevelLayout(Scene& scene, Gamemanagermain& gm) {
    buildAircraftPairs(scene, gm);

    // On the controller's object, next to its throttle bar, so the layout is applied right after
    // the controller's own start-up and before any zone of the level groups starts.
    SceneObject& controller = gm.object();
    ThrottleInput& lever = controller.add<ThrottleInput>();
    // The lever drives the aircraft the picked level is flown with; with no pick the scene keeps
    // both aircraft as built, and the first one takes the lever.
    const int level = Levelsslection::LevelSelected;
    const LevelRow* row = levels::picked(level);
    const bool pairTwo = row != nullptr && row->pair == AircraftPair::Two;
    lever.aircraft = (pairTwo ? gm.planetwo : gm.planeone)->get<Aircraft>();
    levelbaseobjects& layout = controller.add<levelbaseobjects>();
    layout.scroll = &lever;
    layout.gm = &gm;
    controller.add<LevelRecord>().gm = &gm;

    buildLevelCourses(scene, gm);
    if (levels::isLevel(level)) {
        for (SceneObject* plane : {gm.planeone.get(), gm.planetwo.get()}) {
            plane->get<Aircraft>()->setGround(groundOf(level));
        }
    }
}

}  // namespace ws
