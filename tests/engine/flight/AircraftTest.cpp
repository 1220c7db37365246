/*
 * Flies an aircraft in a small scene and compares the result with a bare flight model, and checks
 * how the clock, the keyboard, a throttle bar and a chase camera work with it. The Airfield
 * fixture builds the scene and drives engine frames until a given number of physics steps has run.
 * Tests steer through the aircraft's setters or input components, then read back its inputs, its
 * model or the transforms. Objects belong to the engine's scene, so the fixture's pointers live no
 * longer than the fixture.
 */
#include "engine/flight/Aircraft.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Authoring.h"
#include "engine/core/Engine.h"
#include "engine/flight/ChaseCamera.h"
#include "engine/flight/ThrottleInput.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/ScrollBar.h"

namespace ws {
namespace {

// Has to equal the engine's own physics step, since the reference flight is stepped with it and
// compared bit for bit.
constexpr float kStep = 0.02f;

GroundQuery airfield() {
    GroundQuery ground = GroundQuery::flat(0.0f);
    // The runway is 40 m wide and stands 0.5 m above the field. It runs along z, so a track from
    // the origin at heading 10 crosses its edge about 113 m out.
    ground.addPatch({-20.0f, -100.0f, 20.0f, 1500.0f, 0.5f});
    return ground;
}

// Comparing bit patterns is stricter than comparing floats: 0.0 and -0.0 count as different, and a
// NaN matches only the same NaN. The `onGround` flag is not part of the list.
std::vector<std::uint32_t> bits(const FlightState& s) {
    std::vector<std::uint32_t> out;
    for (float f :
         {s.position.x, s.position.y, s.position.z, s.velocity.x, s.velocity.y, s.velocity.z,
          s.orientation.w, s.orientation.x, s.orientation.y, s.orientation.z, s.angularVelocity.x,
          s.angularVelocity.y, s.angularVelocity.z, s.throttle}) {
        out.push_back(std::bit_cast<std::uint32_t>(f));
    }
    return out;
}

// One scene: an aircraft on the runway, pointing a little east of north, with a chase camera.
struct Airfield {
    Engine engine;
    Aircraft* aircraft = nullptr;
    ChaseCamera* camera = nullptr;

    explicit Airfield(float startHeight = 1.5f, double startSpeed = 0.0) {
        engine.log().setEcho(false);
        // The builder captures `this` and writes the pointers below through it, so an Airfield
        // must stay where it was constructed.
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
        // `steps` is a total since the engine started, not an addition, and a long frame can
        // overshoot it: 0.1 s holds five steps of 0.02 s. With game time stopped the count would
        // not grow and the loop would not end.
        for (std::size_t i = 0; engine.fixedStepCount() < steps; ++i) {
            engine.frame(frames[i % frames.size()]);
        }
    }
};

TEST(AircraftInScene, TakesOffAndCarriesItsObjectAlong) {
    Airfield field;
    field.aircraft->setThrottle(1.0f);
    field.aircraft->setStick(1.0f, 0.0f, 0.0f);
    field.runSteps(400, {1.0 / 60});
    field.aircraft->setStick(0.2f, 0.0f, 0.0f);
    // The total includes the 400 steps already flown, so the eased stick is held for 600 steps, or
    // 12 s.
    field.runSteps(1000, {1.0 / 60});
    const SceneObject& plane = field.aircraft->object();
    const FlightModel& model = field.aircraft->model();
    EXPECT_FALSE(model.state().onGround);
    EXPECT_GT(model.altitudeAboveGround(), 20.0f);
    // The match is exact because the object has to carry the model's latest step itself, not a
    // blend between two steps.
    EXPECT_EQ(plane.transform().position(), model.state().position);
    EXPECT_EQ(plane.transform().rotation(), model.state().orientation);
    EXPECT_EQ(fieldText(*field.aircraft, "onGround"), "false");
    EXPECT_NEAR(std::stof(fieldText(*field.aircraft, "airspeed")), model.airspeed(), 1e-3f);
    EXPECT_NEAR(std::stof(fieldText(*field.aircraft, "heading")), 10.0f, 1.0f);
}

struct SlicingCase {
    const char* name;
    std::vector<double> frames;
};

class FrameSlicing : public testing::TestWithParam<SlicingCase> {};

// However the host slices real time into frames, the aircraft flies exactly the flight the bare
// model flies in 0.02 s steps.
TEST_P(FrameSlicing, GivesTheSameFlightAsFixedSteps) {
    Airfield field;
    // The order is throttle, pitch, roll, yaw, brake, whereas setStick takes only pitch, roll and
    // yaw.
    const FlightInputs inputs{1.0f, 0.5f, 0.0f, 0.1f, false};
    field.aircraft->setThrottle(inputs.throttle);
    field.aircraft->setStick(inputs.pitch, inputs.roll, inputs.yaw);
    field.runSteps(600, GetParam().frames);

    FlightModel reference;
    const GroundQuery ground = airfield();
    reference.placeOnGround(0.0f, 0.0f, 10.0f, ground);
    // Runs to the engine's actual count rather than 600, because the last frame may have gone past
    // it.
    for (std::uint64_t i = 0; i < field.engine.fixedStepCount(); ++i) {
        reference.step(inputs, kStep, ground);
    }
    // Without this, two aircraft that never left the runway would also count as the same flight.
    EXPECT_GT(reference.altitudeAboveGround(), 20.0f);
    EXPECT_EQ(bits(field.aircraft->model().state()), bits(reference.state()));
}

// The lengths fall on both sides of the 0.02 s step: 1/144 s needs about three frames for one
// step, while 0.1 s covers five steps in one frame.
INSTANTIATE_TEST_SUITE_P(Hosts, FrameSlicing,
                         testing::Values(SlicingCase{"Sixty", {1.0 / 60}},
                                         SlicingCase{"Thirty", {1.0 / 30}},
                                         SlicingCase{"HundredFortyFour", {1.0 / 144}},
                                         SlicingCase{"Stutter", {0.004, 0.05, 0.016, 0.033, 0.1}}),
                         [](const testing::TestParamInfo<SlicingCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(AircraftInScene, StandsStillWhileGameTimeIsStopped) {
    Airfield field;
    field.aircraft->setThrottle(1.0f);
    field.runSteps(100, {1.0 / 60});
    const glm::vec3 before = field.aircraft->object().transform().position();
    field.engine.clock().setTimeScale(0.0f);
    // Frames are counted here because runSteps would wait forever for a physics step while the
    // time scale is zero.
    for (int i = 0; i < 120; ++i) {
        field.engine.frame(1.0 / 60);
    }
    EXPECT_EQ(field.aircraft->object().transform().position(), before);
}

TEST(AircraftInScene, AuthoredInTheAirItFliesOnAtItsStartSpeed) {
    Airfield field(200.0f, 45.0);
    field.aircraft->setThrottle(0.55f);
    field.engine.frame(1.0 / 60);
    EXPECT_FALSE(field.aircraft->model().state().onGround);
    EXPECT_NEAR(field.aircraft->model().airspeed(), 45.0f, 1.0f);
    field.runSteps(500, {1.0 / 60});
    EXPECT_NEAR(field.aircraft->model().altitudeAboveGround(), 198.0f, 30.0f);
    EXPECT_NEAR(field.aircraft->model().headingDegrees(), 10.0f, 1.0f);
}

struct KeyCase {
    const char* key;
    // The throttle in here is not compared; the test instead expects the 0.3 it set to survive the
    // key press.
    FlightInputs expected;
};

class KeyboardFlying : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyboardFlying, KeysMoveTheSticks) {
    const KeyCase c = GetParam();
    Airfield field;
    setField(*field.aircraft, "keyboardControl", true);
    field.aircraft->setThrottle(0.3f);
    field.engine.keyboard().setHeld(c.key, true);
    // A frame of 1/60 s is shorter than a physics step, so the run is measured in steps to be sure
    // that the held key has been read.
    field.runSteps(2, {1.0 / 60});
    const FlightInputs in = field.aircraft->inputs();
    EXPECT_EQ(in.pitch, c.expected.pitch) << c.key;
    EXPECT_EQ(in.roll, c.expected.roll) << c.key;
    EXPECT_EQ(in.yaw, c.expected.yaw) << c.key;
    EXPECT_EQ(in.brake, c.expected.brake) << c.key;
    EXPECT_EQ(in.throttle, 0.3f) << c.key;
}

// "down" pulls the stick back: it gives positive pitch, the same sign that lifts the aircraft off
// in the take-off test.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardFlying,
    testing::Values(KeyCase{"down", {0, 1, 0, 0, false}}, KeyCase{"up", {0, -1, 0, 0, false}},
                    KeyCase{"right", {0, 0, 1, 0, false}}, KeyCase{"left", {0, 0, -1, 0, false}},
                    KeyCase{"e", {0, 0, 0, 1, false}}, KeyCase{"q", {0, 0, 0, -1, false}},
                    KeyCase{"space", {0, 0, 0, 0, true}}));

struct ThrottleCase {
    const char* name;
    bool enabled;
    bool barElsewhere;
    float expected;
};

class ThrottleLever : public testing::TestWithParam<ThrottleCase> {};

TEST_P(ThrottleLever, HandsTheBarValueToTheAircraftOnlyWhileEnabled) {
    const ThrottleCase c = GetParam();
    Airfield field;
    field.aircraft->setThrottle(0.2f);
    Scene& scene = field.engine.scene();
    SceneObject& lever = scene.create("throttle");
    ScrollBar& bar = c.barElsewhere ? scene.create("bar").add<ScrollBar>() : lever.add<ScrollBar>();
    ThrottleInput& input = lever.add<ThrottleInput>();
    input.aircraft = field.aircraft;
    // When the bar shares the lever's object, `scrollBar` stays unset and the component has to
    // find the bar by itself.
    if (c.barElsewhere) {
        input.scrollBar = &bar;
    }
    input.setEnabled(c.enabled);
    // The bar's 0.7 differs from the 0.2 set on the aircraft, so the final throttle shows which of
    // the two won.
    bar.setValue(0.7f);
    field.engine.frame(1.0 / 60);
    EXPECT_EQ(field.aircraft->inputs().throttle, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ThrottleLever,
                         testing::Values(ThrottleCase{"BarOnItsObject", true, false, 0.7f},
                                         ThrottleCase{"BarNamedByTheScene", true, true, 0.7f},
                                         ThrottleCase{"Disabled", false, false, 0.2f}),
                         [](const testing::TestParamInfo<ThrottleCase>& param) {
                             return std::string(param.param.name);
                         });

// Where the camera should rest: 14 m behind along the heading, 4 m up.
glm::vec3 restingPlace(const SceneObject& plane, float headingDegrees) {
    // Heading is measured from +z towards +x, so forward is (sin h, 0, cos h). At 10 degrees, 14 m
    // behind means about 2.4 m less in x and 13.8 m less in z.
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
        field.engine.frame(frame);
        // One frame is enough at the start: the camera begins at its resting place instead of
        // swinging in from where it was created.
        EXPECT_LT(glm::length(eye.transform().position() - restingPlace(plane, 10.0f)), 1e-3f);

        // A restart teleports the aircraft; the camera swings after it.
        field.aircraft->object().transform().setPosition({300.0f, 1.5f, 300.0f});
        // An inactive aircraft no longer writes its model's position over the transform, so the
        // target stays where it was put while the camera goes on following.
        field.aircraft->object().setActive(false);
        // Gives 36, 18 and 6 frames for the three rates. Adding 0.5 rounds to the nearest count,
        // as a quotient just below a whole number would otherwise lose a frame.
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
        // 0.95 allows about 18 degrees between the view and the line to the aircraft, which lies
        // about 16 degrees below the horizontal from the resting place.
        EXPECT_GT(glm::dot(eye.transform().forward(), toPlane), 0.95f);
    }
    EXPECT_LT(glm::length(halfway[0] - halfway[1]), 0.01f);
    EXPECT_LT(glm::length(halfway[1] - halfway[2]), 0.01f);
    // The point is 4 m above the aircraft, 14 m from the resting place. Being over 20 m from it
    // proves the camera was still on its way, so the matches above are not just three settled
    // cameras.
    EXPECT_GT(glm::length(halfway[0] - glm::vec3(300.0f, 5.5f, 300.0f)), 20.0f);
}

TEST(ChaseCamera, KeepsTheHorizonLevelWhenTheTargetBanks) {
    Airfield field;
    SceneObject& plane = field.aircraft->object();
    plane.setActive(false);
    // The right-hand rotation applies first: the aircraft banks 70 degrees about its own z axis
    // and is then turned to heading 10.
    plane.transform().setRotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0)) *
                                  glm::angleAxis(glm::radians(-70.0f), glm::vec3(0, 0, 1)));
    for (int i = 0; i < 60; ++i) {
        field.engine.frame(1.0 / 60);
    }
    const Transform& eye = field.camera->object().transform();
    EXPECT_NEAR(eye.right().y, 0.0f, 1e-5f);
    // A level right axis alone would also fit a camera hanging upside down; this rules that out.
    EXPECT_GT(eye.up().y, 0.9f);
    EXPECT_LT(glm::length(eye.position() - restingPlace(plane, 10.0f)), 0.05f);
}

}  // namespace
}  // namespace ws
