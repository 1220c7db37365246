/*
 * Flies an aircraft inside a running engine and checks it against what the bare flight model does.
 * The tests set throttle, stick or a held key, let the engine run, then read back the model state,
 * the object's transform and the authored fields. The slicing test is the strictest: it replays
 * the engine's step count on a second model and compares the floats bit for bit, so both must
 * share start pose, ground, step length and inputs.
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
#include "engine/input/Keyboard.h"
#include "support/Airfield.h"

namespace ws {
namespace {

using test::Airfield;
using test::airfield;

constexpr float kStep = 0.02f;

// Bit patterns make the comparison stricter than float equality: 0.0 and -0.0 differ, while two
// identical NaNs match. The order is fixed, so a failing index out of the 14 names the value that
// drifted.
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

TEST(AircraftInScene, TakesOffAndCarriesItsObjectAlong) {
    Airfield field;
    field.aircraft->setThrottle(1.0f);
    field.aircraft->setStick(1.0f, 0.0f, 0.0f);
    field.runSteps(400, {1.0 / 60});
    field.aircraft->setStick(0.2f, 0.0f, 0.0f);
    field.runSteps(1000, {1.0 / 60});
    const SceneObject& plane = field.aircraft->object();
    const FlightModel& model = field.aircraft->model();
    EXPECT_FALSE(model.state().onGround);
    EXPECT_GT(model.altitudeAboveGround(), 20.0f);
    // No tolerance here: the object must carry the model's very numbers. The fields below are read
    // as text, so they get one for the digits lost in printing.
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
    const FlightInputs inputs{1.0f, 0.5f, 0.0f, 0.1f, false};
    field.aircraft->setThrottle(inputs.throttle);
    field.aircraft->setStick(inputs.pitch, inputs.roll, inputs.yaw);
    field.runSteps(600, GetParam().frames);

    FlightModel reference;
    const GroundQuery ground = airfield();
    // Has to match where the airfield puts its aircraft, including the 10 degree heading, or the
    // bits differ from the first step.
    reference.placeOnGround(0.0f, 0.0f, 10.0f, ground);
    // The count comes from the engine, not from the 600 asked for, because one long frame can hold
    // several steps: 0.1 s spans five of 0.02 s, so a run may end past 600.
    for (std::uint64_t i = 0; i < field.engine.fixedStepCount(); ++i) {
        reference.step(inputs, kStep, ground);
    }
    // Guards against an empty pass, in which two aircraft that never left the ground agree.
    EXPECT_GT(reference.altitudeAboveGround(), 20.0f);
    EXPECT_EQ(bits(field.aircraft->model().state()), bits(reference.state()));
}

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
    // Gets the aircraft rolling first, so that standing still afterwards can only come from the
    // stopped clock.
    field.runSteps(100, {1.0 / 60});
    const glm::vec3 before = field.aircraft->object().transform().position();
    field.engine.clock().setTimeScale(0.0f);
    // Counts frames, not fixed steps: 120 frames are two seconds of host time in which the
    // aircraft may not move.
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
    FlightInputs expected;
};

class KeyboardFlying : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyboardFlying, KeysMoveTheSticks) {
    const KeyCase c = GetParam();
    Airfield field;
    setField(*field.aircraft, "keyboardControl", true);
    field.aircraft->setThrottle(0.3f);
    field.engine.keyboard().setHeld(c.key, true);
    field.runSteps(2, {1.0 / 60});
    const FlightInputs in = field.aircraft->inputs();
    EXPECT_EQ(in.pitch, c.expected.pitch) << c.key;
    EXPECT_EQ(in.roll, c.expected.roll) << c.key;
    EXPECT_EQ(in.yaw, c.expected.yaw) << c.key;
    EXPECT_EQ(in.brake, c.expected.brake) << c.key;
    // The throttle in the case table is not compared; the lever must keep the 0.3 set above,
    // whichever key is held.
    EXPECT_EQ(in.throttle, 0.3f) << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardFlying,
    testing::Values(KeyCase{"down", {0, 1, 0, 0, false}}, KeyCase{"up", {0, -1, 0, 0, false}},
                    KeyCase{"right", {0, 0, 1, 0, false}}, KeyCase{"left", {0, 0, -1, 0, false}},
                    KeyCase{"e", {0, 0, 0, 1, false}}, KeyCase{"q", {0, 0, 0, -1, false}},
                    KeyCase{"space", {0, 0, 0, 0, true}}));

}  // namespace
}  // namespace ws
