/*
 * Flies a FlightModel through scripted manoeuvres and checks the outcome against bands of speed,
 * distance, height and attitude. A test places the model on the ground or in the air, or sets its
 * state directly, then calls step in a loop with stick inputs, a step length and a GroundQuery,
 * reading the state between steps. Some inputs are fixed; others come from holdClimb and holdBank,
 * which steer by the model's current readings. Further tests compare whole flights bit for bit,
 * vary the step length, feed in NaN and infinite values, and check that attitude angles follow a
 * changed orientation.
 */
#include "engine/flight/FlightModel.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace ws {
namespace {

// Seconds, so 50 steps make one second of flight; the step counts in the loops below rest on this.
constexpr float kStep = 0.02f;

// Two crossing strips, 60 m wide and 4000 m long, one along each horizontal axis. A take-off from
// the origin on heading 0, 90, 180 or 270 therefore has 2000 m of strip ahead. Both have the same
// top height, so it makes no difference which one counts where they overlap.
GroundQuery runway(float baseHeight, float runwayTop) {
    GroundQuery ground = GroundQuery::flat(baseHeight);
    ground.addPatch({-30.0f, -2000.0f, 30.0f, 2000.0f, runwayTop});
    ground.addPatch({-2000.0f, -30.0f, 2000.0f, 30.0f, runwayTop});
    return ground;
}

// Leaves out y, so a climb or a raised runway adds nothing to a measured ground distance.
float horizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Signed shortest turn in degrees, between -180 and 180: from 350 to 10 the raw difference of -340
// becomes 20. A turn of more than half a circle comes out with the opposite sign. Both headings
// must be finite, since an infinite difference would never leave the loops.
float headingChange(float from, float to) {
    float delta = to - from;
    while (delta > 180.0f) delta -= 360.0f;
    while (delta < -180.0f) delta += 360.0f;
    return delta;
}

// Pitch stick that flies a wanted climb rate, the way a pilot eases the nose up and down.
float holdClimb(const FlightModel& m, float wantedClimb) {
    // Two nested corrections: the error in climb rate sets a pitch to aim for, and the error in
    // pitch sets the stick. Wanting -1 m/s while sinking at 3 gives 2 + 3 * 2 = 8 degrees; with
    // the nose at 4 degrees the stick is 0.15 * 4 = 0.6.
    const float wantedPitch = 2.0f + 3.0f * (wantedClimb - m.verticalSpeed());
    return std::clamp(0.15f * (wantedPitch - m.pitchDegrees()), -1.0f, 1.0f);
}

float holdBank(const FlightModel& m, float wantedBank) {
    // Full stick while the bank is 20 degrees or more off, then easing in proportion, so the roll
    // slows as it nears the wanted angle.
    return std::clamp(0.05f * (wantedBank - m.bankDegrees()), -1.0f, 1.0f);
}

// Readable test names from each case's own description.
struct CaseName {
    // Works for any case type with a name member that converts to std::string. googletest accepts
    // only letters, digits and underscores in a test name, and spaces are the only characters
    // replaced here, so case names must hold no other punctuation.
    template <typename Param>
    std::string operator()(const testing::TestParamInfo<Param>& param) const {
        std::string name = param.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    }
};

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Comparing bit patterns is stricter than comparing floats: 0.0 and -0.0 differ, while a NaN
// equals an identical NaN. The fields are listed by hand, so one added to FlightState is not
// compared until it is added here too.
std::vector<std::uint32_t> bits(const FlightState& s) {
    std::vector<std::uint32_t> out;
    for (float f :
         {s.position.x, s.position.y, s.position.z, s.velocity.x, s.velocity.y, s.velocity.z,
          s.orientation.w, s.orientation.x, s.orientation.y, s.orientation.z, s.angularVelocity.x,
          s.angularVelocity.y, s.angularVelocity.z, s.throttle, s.touchdownSinkRate}) {
        out.push_back(std::bit_cast<std::uint32_t>(f));
    }
    out.push_back(s.onGround ? 1u : 0u);
    return out;
}

struct TakeOff {
    // Empty when the wheels never left the ground; callers check this before they use the speed.
    std::optional<float> liftOffSpeed;
    float liftOffDistance = 0.0f;
    float altitudeLater = 0.0f;
};

// Full throttle and the stick held back until the wheels leave, then a gentle climb attitude.
TakeOff takeOff(float headingDegrees, const GroundQuery& ground, float dt) {
    FlightModel m;
    m.placeOnGround(0.0f, 0.0f, headingDegrees, ground);
    const glm::vec3 start = m.state().position;
    TakeOff result;
    float airborneFor = 0.0f;
    // Ends 15 s after lift-off, or after 60 s in all. A lift-off later than 45 s would therefore
    // leave less than 15 s of climb behind altitudeLater.
    for (float t = 0.0f; t < 60.0f && airborneFor < 15.0f; t += dt) {
        // Read before the step, so the stick is eased one step after lift-off, and the speed and
        // distance are recorded once only, even if the wheels touch again.
        const bool airborne = result.liftOffSpeed.has_value();
        m.step({1.0f, airborne ? 0.2f : 1.0f, 0.0f, 0.0f, false}, dt, ground);
        if (!airborne && !m.state().onGround) {
            result.liftOffSpeed = m.airspeed();
            result.liftOffDistance = horizontalDistance(start, m.state().position);
        }
        if (airborne) {
            airborneFor += dt;
        }
    }
    result.altitudeLater = m.altitudeAboveGround();
    return result;
}

struct RunwayCase {
    float heading;
    float base;
    float runwayTop;
};

class TakeOffRun : public testing::TestWithParam<RunwayCase> {};

TEST_P(TakeOffRun, LiftsOffInTheTrainerSpeedBandAndClimbsAway) {
    const RunwayCase c = GetParam();
    const TakeOff run = takeOff(c.heading, runway(c.base, c.runwayTop), kStep);
    ASSERT_TRUE(run.liftOffSpeed.has_value());
    EXPECT_GE(*run.liftOffSpeed, 25.0f);
    EXPECT_LE(*run.liftOffSpeed, 35.0f);
    // A lower bound as well as an upper one, so that a model which jumps off the ground almost at
    // once fails too.
    EXPECT_GT(run.liftOffDistance, 50.0f);
    EXPECT_LT(run.liftOffDistance, 600.0f);
    EXPECT_GT(run.altitudeLater, 30.0f);
}

// The headings use both strips in both directions. The third case puts the runway 17 m above the
// surrounding ground, from -5 to 12.
INSTANTIATE_TEST_SUITE_P(HeadingsAndRunways, TakeOffRun,
                         testing::Values(RunwayCase{0.0f, 0.0f, 0.0f},
                                         RunwayCase{90.0f, 0.0f, 0.3f},
                                         RunwayCase{180.0f, -5.0f, 12.0f},
                                         RunwayCase{270.0f, 0.0f, 0.0f}));

TEST(FlightModelStepSize, TakeOffFiguresBarelyDependOnTheStepLength) {
    const GroundQuery ground = runway(0.0f, 0.0f);
    const TakeOff reference = takeOff(0.0f, ground, kStep);
    ASSERT_TRUE(reference.liftOffSpeed.has_value());
    // A quarter, half and double the reference step. Lift-off is only noticed at the end of a
    // step, so some spread is expected: at 30 m/s a step of 0.04 s covers 1.2 m.
    for (float dt : {0.005f, 0.01f, 0.04f}) {
        const TakeOff run = takeOff(0.0f, ground, dt);
        ASSERT_TRUE(run.liftOffSpeed.has_value()) << dt;
        EXPECT_NEAR(*run.liftOffSpeed, *reference.liftOffSpeed, 1.0f) << dt;
        EXPECT_NEAR(run.liftOffDistance, reference.liftOffDistance,
                    0.1f * reference.liftOffDistance)
            << dt;
    }
}

// Bank reached after a short burst of full right stick from straight and level flight.
float bankAfterRollBurst(float dt) {
    const GroundQuery ground = GroundQuery::flat(0.0f);
    FlightModel m;
    m.placeInFlight({0.0f, 500.0f, 0.0f}, 0.0f, 45.0f, 0.5f);
    // The half-step margin keeps the step count at 0.4 / dt despite rounding in the summed t: 10
    // steps at 0.04 and 80 at 0.005. With a plain t < 0.4, a sum just short of 0.4 would let in
    // one more step, which at 0.04 is a tenth more burst.
    for (float t = 0.0f; t < 0.4f - 0.5f * dt; t += dt) {
        m.step({0.5f, 0.0f, 1.0f, 0.0f, false}, dt, ground);
    }
    return m.bankDegrees();
}

TEST(FlightModelStepSize, RollResponseDoesNotDependOnTheStepLength) {
    const float reference = bankAfterRollBurst(kStep);
    // Makes sure the burst really rolls the aircraft; with a reference near zero the relative
    // tolerance below would mean nothing.
    EXPECT_GT(reference, 20.0f);
    for (float dt : {0.005f, 0.01f, 0.04f}) {
        EXPECT_NEAR(bankAfterRollBurst(dt), reference, 0.1f * reference) << dt;
    }
}

struct GroundRollCase {
    const char* name;
    FlightInputs inputs;
    float maxSpeedReached;  // the roll is stopped once this speed is reached
    // In metres; 1e4 sets no practical limit, while 0 demands that the aircraft does not move at
    // all.
    float maxTravel;
};

class GroundRoll : public testing::TestWithParam<GroundRollCase> {};

TEST_P(GroundRoll, StaysOnTheWheels) {
    const GroundRollCase c = GetParam();
    const GroundQuery ground = runway(0.0f, 0.0f);
    FlightModel m;
    m.placeOnGround(0.0f, 0.0f, 0.0f, ground);
    const glm::vec3 start = m.state().position;
    // The cases with a speed limit of 1e3 are meant to run for the full 60 s, as they should
    // hardly move.
    for (float t = 0.0f; t < 60.0f && m.airspeed() < c.maxSpeedReached; t += kStep) {
        m.step(c.inputs, kStep, ground);
        ASSERT_TRUE(m.state().onGround) << c.name << " at " << m.airspeed() << " m/s";
        // Exact on purpose: while rolling, the wheels must sit on the surface, neither sinking in
        // nor hovering by a rounding error.
        ASSERT_EQ(m.altitudeAboveGround(), 0.0f) << c.name;
    }
    EXPECT_LE(horizontalDistance(start, m.state().position), c.maxTravel) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroundRoll,
    testing::Values(GroundRollCase{"level stick up to stall speed", {1, 0, 0, 0, false}, 25, 1e4f},
                    GroundRollCase{"nose held down", {1, -1, 0, 0, false}, 25, 1e4f},
                    GroundRollCase{"full roll on the runway", {1, 0, 1, 0, false}, 25, 1e4f},
                    GroundRollCase{"brakes hold full power", {1, 0, 0, 0, true}, 1e3f, 0.5f},
                    GroundRollCase{"parked at idle", {0, 0, 0, 0, false}, 1e3f, 0.0f}),
    CaseName{});

// Full power with the stick centred, from a standstill: on paved ground the aircraft runs up
// past its stall speed within a runway's length; on grass it stays at a taxi speed far below it
// and never leaves the ground, however long it rolls.
TEST(FlightModelGrass, HoldsTheWheelsBelowFlyingSpeed) {
    struct Case {
        const char* name;
        GroundQuery::Surface surface;
        bool reachesStallSpeed;
    };
    const Case table[] = {{"paved", GroundQuery::Surface::Paved, true},
                          {"grass", GroundQuery::Surface::Grass, false}};
    for (const Case& c : table) {
        const GroundQuery ground = GroundQuery::flat(0.0f, c.surface);
        FlightModel m;
        m.placeOnGround(0.0f, 0.0f, 0.0f, ground);
        float fastest = 0.0f;
        for (float t = 0.0f; t < 60.0f; t += kStep) {
            m.step({1, 0, 0, 0, false}, kStep, ground);
            fastest = std::max(fastest, m.airspeed());
            // Only grass requires the wheels to stay down. The paved run goes on for the full 60 s
            // and may leave the ground.
            if (!c.reachesStallSpeed) {
                ASSERT_TRUE(m.state().onGround) << c.name;
            }
        }
        // Compares two truth values, so the paved run must reach stall speed and the grass run
        // must not.
        EXPECT_EQ(fastest >= m.airframe().stallSpeed, c.reachesStallSpeed)
            << c.name << ": " << fastest << " m/s";
        if (!c.reachesStallSpeed) {
            // Leaves a clear margin, so that a grass run ending just under stall speed does not
            // pass.
            EXPECT_LT(fastest, 0.8f * m.airframe().stallSpeed) << c.name;
        }
    }
}

TEST(FlightModelCruise, ModerateThrottleHoldsRoughlyLevelFlight) {
    FlightModel m;
    const GroundQuery ground = GroundQuery::flat(0.0f);
    m.placeInFlight({0.0f, 300.0f, 0.0f}, 45.0f, 46.0f, 0.55f);
    const float startAltitude = m.altitudeAboveGround();
    // One minute with the stick centred. Height is checked after each step, so a climb and dive
    // that cancel out by the end would still fail.
    for (int i = 0; i < 3000; ++i) {
        m.step({0.55f, 0.0f, 0.0f, 0.0f, false}, kStep, ground);
        ASSERT_NEAR(m.altitudeAboveGround(), startAltitude, 30.0f) << i;
    }
    EXPECT_NEAR(m.airspeed(), 46.0f, 6.0f);
    EXPECT_NEAR(m.bankDegrees(), 0.0f, 1.0f);
    // Goes through headingChange so that a reading on the far side of north would still count as
    // close.
    EXPECT_NEAR(headingChange(45.0f, m.headingDegrees()), 0.0f, 1.0f);
}

struct StallCase {
    float speed;
    bool holdsUp;
};

class FullBackStick : public testing::TestWithParam<StallCase> {};

TEST_P(FullBackStick, OnlyClimbsAboveStallSpeed) {
    const StallCase c = GetParam();
    FlightModel m;
    const GroundQuery ground = GroundQuery::flat(0.0f);
    // Throttle is zero here and in the steps, so engine power cannot hide missing lift.
    m.placeInFlight({0.0f, 500.0f, 0.0f}, 0.0f, c.speed, 0.0f);
    const float startAltitude = m.altitudeAboveGround();
    // 75 steps are 1.5 s, in which free fall covers 0.5 * 9.81 * 1.5^2, about 11 m.
    for (int i = 0; i < 75; ++i) {
        m.step({0.0f, 1.0f, 0.0f, 0.0f, false}, kStep, ground);
    }
    if (c.holdsUp) {
        // Holding up means ending no more than 1 m below the start; an actual climb is not
        // demanded.
        EXPECT_GT(m.altitudeAboveGround(), startAltitude - 1.0f) << c.speed;
    } else {
        // With the lift gone it drops nearly like a stone: free fall would be 11 m here.
        EXPECT_LT(m.altitudeAboveGround(), startAltitude - 8.5f) << c.speed;
        // Free fall would reach about 14.7 m/s in 1.5 s, so the limit leaves some room for drag
        // and remaining lift.
        EXPECT_LT(m.verticalSpeed(), -10.0f) << c.speed;
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, FullBackStick,
                         testing::Values(StallCase{18.0f, false}, StallCase{22.0f, false},
                                         StallCase{35.0f, true}, StallCase{50.0f, true}));

TEST(FlightModelLanding, IdleGlideTouchesDownGentlyAndBrakesToAStop) {
    const GroundQuery ground = runway(0.0f, 0.0f);
    FlightModel m;
    // Starts 600 m before the origin on heading 0, which leads towards positive z and along the
    // strip.
    m.placeInFlight({0.0f, 41.0f, -600.0f}, 0.0f, 42.0f, 0.0f);
    std::optional<glm::vec3> touchdown;
    // Runs for up to 120 s and stops early only once the aircraft has touched down and its speed
    // is exactly zero.
    for (int i = 0; i < 6000 && !(touchdown && m.airspeed() == 0.0f); ++i) {
        // Taken before the step, so the brakes come on and the stick is centred from the step
        // after touchdown, not during it.
        const bool rolling = m.state().onGround;
        // Descends at 3.5 m/s down to 8 m, then flares to 1 m/s. From 41 m that takes roughly 9 s
        // and then 8 s if the rates are held.
        const float climb = m.altitudeAboveGround() > 8.0f ? -3.5f : -1.0f;
        m.step({0.0f, rolling ? 0.0f : holdClimb(m, climb), 0.0f, 0.0f, rolling}, kStep, ground);
        // Only the first contact counts, so a bounce neither moves the point from which the
        // braking distance is measured nor repeats the checks.
        if (!touchdown && m.state().onGround) {
            touchdown = m.state().position;
            EXPECT_LT(m.state().touchdownSinkRate, 3.0f);
            EXPECT_GT(m.airspeed(), 25.0f);
        }
    }
    ASSERT_TRUE(touchdown.has_value());
    ASSERT_EQ(m.airspeed(), 0.0f);
    EXPECT_LT(horizontalDistance(*touchdown, m.state().position), 300.0f);
    EXPECT_TRUE(m.state().onGround);
    EXPECT_EQ(m.bankDegrees(), 0.0f);

    // Five more seconds with default inputs must not shift the position by even one bit, which
    // rules out creep at standstill.
    const glm::vec3 stopped = m.state().position;
    for (int i = 0; i < 250; ++i) {
        m.step({}, kStep, ground);
    }
    EXPECT_EQ(m.state().position, stopped);
}

struct TurnCase {
    const char* name;
    float bank;
    float yaw;
    // 1 for a turn to the right, -1 to the left; multiplying by it lets one lower bound serve both
    // directions.
    float headingSign;
};

class Turn : public testing::TestWithParam<TurnCase> {};

TEST_P(Turn, BankOrRudderSwingsTheHeadingTheSameWay) {
    const TurnCase c = GetParam();
    const GroundQuery ground = GroundQuery::flat(0.0f);
    FlightModel m;
    m.placeInFlight({0.0f, 500.0f, 0.0f}, 10.0f, 46.0f, 0.7f);
    const float startAltitude = m.altitudeAboveGround();
    // 20 s of turning. A level coordinated turn at 30 degrees of bank and a steady 46 m/s swings
    // about 7 degrees a second, some 141 in all. Past 180, headingChange would flip the sign and
    // the check would fail, so a longer run or a steeper bank needs care.
    for (int i = 0; i < 1000; ++i) {
        // In the rudder case holdBank steers for wings level, so the heading has to swing through
        // the yaw input and not through a lasting bank.
        m.step({0.7f, holdClimb(m, 0.0f), holdBank(m, c.bank), c.yaw, false}, kStep, ground);
    }
    EXPECT_GT(c.headingSign * headingChange(10.0f, m.headingDegrees()), 60.0f) << c.name;
    EXPECT_NEAR(m.altitudeAboveGround(), startAltitude, 50.0f) << c.name;
    EXPECT_GT(m.airspeed(), 30.0f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Turn,
                         testing::Values(TurnCase{"BankRight", 30.0f, 0.0f, 1.0f},
                                         TurnCase{"BankLeft", -30.0f, 0.0f, -1.0f},
                                         TurnCase{"RudderRight", 0.0f, 1.0f, 1.0f}),
                         CaseName{});

// A whole circuit: take-off, a climbing turn, a descent and a landing roll.
FlightState circuit() {
    const GroundQuery ground = runway(0.0f, 0.5f);
    FlightModel m;
    m.placeOnGround(0.0f, -500.0f, 0.0f, ground);
    for (int i = 0; i < 4000; ++i) {
        // Computed from the step index instead of summed, so each phase changes at a fixed step.
        // The 4000 steps cover 80 s.
        const float t = static_cast<float>(i) * kStep;
        FlightInputs in{1.0f, 1.0f, 0.0f, 0.0f, false};
        // Later phases overwrite earlier ones. From 10 s the stick follows the model's own
        // readings, so the smallest difference between two runs feeds back into the inputs and
        // grows. The turn ends at 30 s and the wings are levelled.
        if (t > 10.0f) {
            in = {0.8f, holdClimb(m, 3.0f), holdBank(m, t < 30.0f ? 25.0f : 0.0f), 0.1f, false};
        }
        // Idle descent from 45 s; the brakes are applied only while the wheels are on the ground.
        if (t > 45.0f) {
            in = {0.0f, holdClimb(m, -3.0f), holdBank(m, 0.0f), 0.0f, m.state().onGround};
        }
        m.step(in, kStep, ground);
    }
    return m.state();
}

TEST(FlightModelDeterminism, SameInputsGiveBitIdenticalFlights) {
    const FlightState first = circuit();
    const FlightState second = circuit();
    // Each circuit uses a new model and ground, so a difference would point to something carried
    // over between runs or to uninitialised data.
    EXPECT_EQ(bits(first), bits(second));
    // Two aircraft that never moved would match as well; this shows that the circuit really went
    // somewhere from its start at z = -500.
    EXPECT_GT(glm::length(first.position - glm::vec3(0.0f, 0.0f, -500.0f)), 500.0f);
}

struct HostileCase {
    const char* name;
    FlightInputs inputs;
    float dt;
};

class HostileInput : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, NeverProducesNonFiniteOrOutOfRangeState) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const HostileCase c = GetParam();
    const GroundQuery ground = runway(0.0f, 0.0f);
    FlightModel m;
    FlightState wild;
    // The start state is broken in several ways at once: NaN, a speed of 1e20 whose square
    // overflows a float, a throttle outside 0 to 1, and a zero quaternion, which cannot be
    // normalised because its length is 0.
    wild.position = {kNaN, 1e30f, 0.0f};
    wild.velocity = {1e20f, kNaN, -1e20f};
    wild.orientation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
    wild.angularVelocity = {kNaN, 1e9f, -1e9f};
    wild.throttle = 7.0f;
    m.setState(wild);
    for (int i = 0; i < 500; ++i) {
        // The state is checked only after a step, never straight after setState. The first step
        // must therefore already leave valid values, even when its dt is NaN or negative.
        m.step(c.inputs, c.dt, ground);
        const FlightState& s = m.state();
        ASSERT_TRUE(finite(s.position)) << c.name;
        ASSERT_TRUE(finite(s.velocity)) << c.name;
        ASSERT_TRUE(finite(s.angularVelocity)) << c.name;
        // The orientation must remain a unit quaternion, or the rotations and angles taken from it
        // would be distorted.
        ASSERT_NEAR(glm::length(s.orientation), 1.0f, 1e-4f) << c.name;
        // The small factor leaves room for rounding when a velocity is scaled back to the limit.
        ASSERT_LE(m.airspeed(), m.airframe().maxSpeed * 1.001f) << c.name;
        ASSERT_GE(s.throttle, 0.0f) << c.name;
        ASSERT_LE(s.throttle, 1.0f) << c.name;
        ASSERT_TRUE(std::isfinite(m.headingDegrees()) && std::isfinite(m.pitchDegrees()) &&
                    std::isfinite(m.bankDegrees()) && std::isfinite(m.altitudeAboveGround()))
            << c.name;
    }
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kQuietNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileInput,
    testing::Values(
        HostileCase{"NaNSticks", {kQuietNaN, kQuietNaN, kQuietNaN, kQuietNaN, true}, kStep},
        HostileCase{"InfiniteSticks", {kInf, -kInf, kInf, -kInf, false}, kStep},
        HostileCase{"FullDeflection", {1.0f, 1.0f, 1.0f, 1.0f, false}, kStep},
        HostileCase{"HugeStep", {1.0f, 1.0f, -1.0f, 0.0f, false}, 1e9f},
        HostileCase{"NaNStep", {1.0f, 1.0f, 1.0f, 0.0f, false}, kQuietNaN},
        HostileCase{"NegativeStep", {1.0f, 0.0f, 0.0f, 0.0f, false}, -1.0f}),
    CaseName{});

// The attitude angles are remembered for the orientation they were read from; one model moved
// from attitude to attitude must read each as a model placed there afresh does.
TEST(FlightModelAttitude, AnglesFollowEveryChangeOfOrientation) {
    struct Case {
        float heading, pitch, bank;  // degrees
    };
    // Neighbouring rows change one angle, several or none, and the last returns to the first, so
    // an angle kept from an earlier row would show.
    const Case cases[] = {
        {0, 0, 0}, {90, 0, 0}, {90, 10, 0}, {90, 10, -30}, {270, -5, 20}, {270, -5, 20}, {0, 0, 0},
    };
    FlightModel reused;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << " " << c.pitch << " " << c.bank);
        FlightState state;
        state.position = {0.0f, 500.0f, 0.0f};
        // The rightmost factor acts first: bank about z, then pitch about x, then heading about y.
        // A positive turn about x tips +z downwards, so the pitch is negated to make positive
        // values raise the nose.
        state.orientation = glm::angleAxis(glm::radians(c.heading), glm::vec3(0, 1, 0)) *
                            glm::angleAxis(glm::radians(-c.pitch), glm::vec3(1, 0, 0)) *
                            glm::angleAxis(glm::radians(c.bank), glm::vec3(0, 0, 1));
        FlightModel fresh;
        fresh.setState(state);
        reused.setState(state);
        // Compared as bits, because a remembered angle must equal a newly computed one exactly,
        // not just closely.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(reused.headingDegrees()),
                  std::bit_cast<std::uint32_t>(fresh.headingDegrees()));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(reused.pitchDegrees()),
                  std::bit_cast<std::uint32_t>(fresh.pitchDegrees()));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(reused.bankDegrees()),
                  std::bit_cast<std::uint32_t>(fresh.bankDegrees()));
        // Ties the reading to the requested heading, since two models that are wrong in the same
        // way would pass the comparisons above. It also fixes the range: 270 must not come back as
        // -90.
        EXPECT_NEAR(reused.headingDegrees(), c.heading, 0.01f);
        // A step on from there, both alike.
        reused.step({0.5f, 0.2f, 0.1f, 0.0f, false}, kStep, GroundQuery::flat(0.0f));
        fresh.step({0.5f, 0.2f, 0.1f, 0.0f, false}, kStep, GroundQuery::flat(0.0f));
        EXPECT_EQ(reused.state(), fresh.state());
        // Reads the angle again after the step has changed the orientation, so a value remembered
        // from before the step would differ between the models or go stale in the next row.
        EXPECT_EQ(reused.bankDegrees(), fresh.bankDegrees());
    }
}

}  // namespace
}  // namespace ws
