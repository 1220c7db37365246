#pragma once

#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/Authoring.h"
#include "engine/core/Engine.h"
#include "engine/flight/Aircraft.h"
#include "engine/flight/ChaseCamera.h"
#include "engine/flight/GroundQuery.h"

namespace ws::test {

inline GroundQuery airfield() {
    GroundQuery ground = GroundQuery::flat(0.0f);
    ground.addPatch({-20.0f, -100.0f, 20.0f, 1500.0f, 0.5f});
    return ground;
}

// One scene: an aircraft on the runway, pointing a little east of north, with a chase camera.
struct Airfield {
    Engine engine;
    Aircraft* aircraft = nullptr;
    ChaseCamera* camera = nullptr;

    explicit Airfield(float startHeight = 1.5f, double startSpeed = 0.0) {
        engine.log().setEcho(false);
        engine.catalogue().add("field", [this, startHeight, startSpeed](Scene& scene) {
            SceneObject& plane = scene.create("plane");
            plane.transform().setPosition({0.0f, startHeight, 0.0f});
            plane.transform().setRotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0)));
            aircraft = &plane.add<Aircraft>();
            setField(*aircraft, "startSpeed", startSpeed);
            aircraft->setGround(airfield());
            camera = &scene.create("camera").add<ChaseCamera>();
            camera->target = &plane;
        });
        engine.start("field");
    }

    // Runs frames of the given lengths, cycling, until the physics has run `steps` steps.
    void runSteps(std::uint64_t steps, const std::vector<double>& frames) {
        for (std::size_t i = 0; engine.fixedStepCount() < steps; ++i) {
            engine.frame(frames[i % frames.size()]);
        }
    }
};

}  // namespace ws::test
