/*
 * Runs whole engine frames on an Airfield and compares where the camera ends up with restingPlace,
 * which is worked out from the aircraft's current position and a heading passed in by hand. One
 * test repeats the same move at three frame lengths and compares the paths; the other banks the
 * aircraft and looks for roll in the camera.
 */
#include "engine/flight/ChaseCamera.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "support/Airfield.h"

namespace ws {
namespace {

using test::Airfield;

// Where the camera should rest: 14 m behind along the heading, 4 m up.
glm::vec3 restingPlace(const SceneObject& plane, float headingDegrees) {
    const float h = glm::radians(headingDegrees);
    return plane.transform().position() - 14.0f * glm::vec3(std::sin(h), 0.0f, std::cos(h)) +
           glm::vec3(0.0f, 4.0f, 0.0f);
}

TEST(ChaseCamera, TrailsTheSameAtAnyFrameRateAndSettlesBehindAndAbove) {
    std::vector<glm::vec3> halfway;
    for (double frame : {1.0 / 120, 1.0 / 60, 1.0 / 20}) {
        Airfield field;
        SceneObject& plane = field.aircraft->object();
        SceneObject& eye = field.camera->object();
        // A single frame of any of the three lengths must already put the camera at rest, within a
        // millimetre.
        field.engine.frame(frame);
        EXPECT_LT(glm::length(eye.transform().position() - restingPlace(plane, 10.0f)), 1e-3f);

        // A restart teleports the aircraft; the camera swings after it.
        field.aircraft->object().transform().setPosition({300.0f, 1.5f, 300.0f});
        field.aircraft->object().setActive(false);
        // Adding 0.5 rounds to the nearest count, so each rate covers the same 0.3 s: 36, 18 or 6
        // frames.
        for (int i = 0; i < static_cast<int>(0.3 / frame + 0.5); ++i) {
            field.engine.frame(frame);
        }
        halfway.push_back(eye.transform().position());
        for (int i = 0; i < static_cast<int>(3.0 / frame + 0.5); ++i) {
            field.engine.frame(frame);
        }
        EXPECT_LT(glm::length(eye.transform().position() - restingPlace(plane, 10.0f)), 0.05f);
        const glm::vec3 toPlane =
            glm::normalize(plane.transform().position() - eye.transform().position());
        EXPECT_GT(glm::dot(eye.transform().forward(), toPlane), 0.95f);
    }
    EXPECT_LT(glm::length(halfway[0] - halfway[1]), 0.01f);
    EXPECT_LT(glm::length(halfway[1] - halfway[2]), 0.01f);
    // The resting place is only 14 m from this point, so a distance above 20 m shows the camera
    // was still on its way; had it jumped there at once, the two comparisons above would prove
    // nothing.
    EXPECT_GT(glm::length(halfway[0] - glm::vec3(300.0f, 5.5f, 300.0f)), 20.0f);
}

TEST(ChaseCamera, KeepsTheHorizonLevelWhenTheTargetBanks) {
    Airfield field;
    SceneObject& plane = field.aircraft->object();
    plane.setActive(false);
    // The right-hand factor applies first: bank about z, then turn to heading 10.
    plane.transform().setRotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0)) *
                                  glm::angleAxis(glm::radians(-70.0f), glm::vec3(0, 0, 1)));
    for (int i = 0; i < 60; ++i) {
        field.engine.frame(1.0 / 60);
    }
    const Transform& eye = field.camera->object().transform();
    EXPECT_NEAR(eye.right().y, 0.0f, 1e-5f);
    EXPECT_GT(eye.up().y, 0.9f);
    EXPECT_LT(glm::length(eye.position() - restingPlace(plane, 10.0f)), 0.05f);
}

}  // namespace
}  // namespace ws
