#include "engine/flight/Autopilot.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Authoring.h"
#include "engine/core/Engine.h"
#include "engine/flight/Aircraft.h"
#include "engine/flight/ThrottleInput.h"
#include "engine/ui/ScrollBar.h"

namespace ws {
namespace {

constexpr float kStep = 0.02f;
// Long enough for the slowest course, short enough that a circling autopilot fails.
constexpr double kTimeLimit = 300.0;
// After the stop, the aircraft must still be in the landing zone this much later.
constexpr double kHold = 40.0;
// The airframe's size around its origin, for touching obstacles and zones.
constexpr float kHalfSpan = 5.0f;
constexpr float kHalfHeight = 1.5f;

FlightPlan::Box box(glm::vec3 min, glm::vec3 max) {
    return {min, max};
}

// A runway strip 40 m wide from the threshold along its heading, standing `raised` above the
// field, and a landing zone on it from `zoneStart` to `zoneEnd` metres past the threshold.
struct Strip {
    FlightPlan::Runway runway;
    float raised = 0.0f;
};

GroundQuery::Patch patchOf(const Strip& strip) {
    const FlightPlan::Runway& r = strip.runway;
    const float h = glm::radians(r.headingDegrees);
    const glm::vec3 dir{std::sin(h), 0.0f, std::cos(h)};
    const glm::vec3 side{dir.z, 0.0f, -dir.x};
    const glm::vec3 a = r.threshold - side * 20.0f;
    const glm::vec3 b = r.threshold + dir * r.length + side * 20.0f;
    return {std::min(a.x, b.x), std::min(a.z, b.z), std::max(a.x, b.x), std::max(a.z, b.z),
            strip.raised};
}

FlightPlan::Box zoneOn(const FlightPlan::Runway& r, float from, float to) {
    const float h = glm::radians(r.headingDegrees);
    const glm::vec3 dir{std::sin(h), 0.0f, std::cos(h)};
    const glm::vec3 side{dir.z, 0.0f, -dir.x};
    const glm::vec3 a = r.threshold + dir * from - side * 20.0f;
    const glm::vec3 b = r.threshold + dir * to + side * 20.0f;
    return {glm::min(a, b) - glm::vec3(0.0f, 1.0f, 0.0f), glm::max(a, b) + glm::vec3(0, 5, 0)};
}

struct Course {
    const char* name;
    FlightPlan plan;
    float landingRaised = 0.0f;
};

FlightPlan::Waypoint waypoint(float x, float y, float z, float radius = 30.0f,
                              float minAltitude = 0.0f) {
    return {{x, y, z}, radius, minAltitude};
}

FlightPlan basePlan(FlightPlan::Runway landing) {
    FlightPlan plan;
    plan.takeoff = {{0.0f, 0.0f, 0.0f}, 0.0f, 1200.0f};
    plan.landing = landing;
    plan.landingZone = zoneOn(landing, 260.0f, 420.0f);
    plan.slowDown = zoneOn(landing, -700.0f, -300.0f);
    return plan;
}

Course straight() {
    FlightPlan plan = basePlan({{0.0f, 0.0f, 3400.0f}, 0.0f, 1200.0f});
    plan.waypoints = {waypoint(0, 60, 1200), waypoint(0, 60, 2200)};
    return {"Straight", plan};
}

Course uTurn() {
    FlightPlan plan = basePlan({{700.0f, 0.0f, -300.0f}, 180.0f, 1200.0f});
    plan.waypoints = {waypoint(0, 60, 1400), waypoint(700, 60, 1700), waypoint(700, 60, 700)};
    return {"UTurn", plan};
}

Course tower() {
    FlightPlan plan = basePlan({{0.0f, 0.0f, 3700.0f}, 0.0f, 1200.0f});
    plan.waypoints = {waypoint(0, 50, 1000), waypoint(0, 60, 2600)};
    plan.obstacles = {box({-15, 0, 1600}, {15, 110, 1630})};
    return {"Tower", plan};
}

Course lowRegion() {
    FlightPlan plan = basePlan({{0.0f, 0.0f, 3800.0f}, 0.0f, 1200.0f});
    plan.waypoints = {waypoint(0, 60, 900), waypoint(0, 90, 1800, 30, 70), waypoint(0, 60, 2800)};
    plan.lowAltitudeZones = {box({-300, 0, 1200}, {300, 70, 2400})};
    return {"LowRegion", plan};
}

Course raisedCrossRunway() {
    FlightPlan plan = basePlan({{1200.0f, 0.5f, 2200.0f}, 90.0f, 1200.0f});
    plan.waypoints = {waypoint(0, 60, 1200), waypoint(500, 60, 1800)};
    return {"RaisedCrossRunway", plan, 0.5f};
}

Course overheadJoin() {
    FlightPlan plan = basePlan({{0.0f, 0.0f, 2600.0f}, 0.0f, 1200.0f});
    plan.waypoints = {waypoint(0, 60, 1200), waypoint(0, 60, 2900)};
    return {"OverheadJoin", plan};
}

Course oppositeJoin() {
    FlightPlan plan = basePlan({{300.0f, 0.0f, 2400.0f}, 180.0f, 1200.0f});
    plan.waypoints = {waypoint(0, 60, 1200), waypoint(200, 70, 2000, 40)};
    return {"OppositeJoin", plan};
}

// A bridge at the third waypoint, reached past two towers beside the leg before it: the towers'
// detour must not carry the aircraft round the outside of a pylon, nor the pylons lift it over
// the deck.
Course bridge() {
    FlightPlan plan = basePlan({{-820.0f, 0.0f, 4000.0f}, 0.0f, 1200.0f});
    plan.waypoints = {waypoint(-820, 90, 1520), waypoint(-1120, 90, 2040),
                      waypoint(-1120, 90, 2640, 18), waypoint(-820, 90, 3160, 18)};
    plan.obstacles = {
        box({-1208, 0, 2242}, {-1192, 130, 2258}), box({-1208, 0, 2422}, {-1192, 130, 2438}),
        box({-1258, 0, 2632}, {-1242, 176, 2648}), box({-998, 0, 2632}, {-982, 176, 2648}),
        box({-1250, 164, 2630}, {-990, 176, 2650})};
    plan.underpasses = {box({-1242, 0, 2630}, {-998, 164, 2650})};
    return {"Bridge", plan};
}

// What a flight did, as an observer on the ground saw it.
struct Outcome {
    int waypointsInOrder = 0;
    bool belowFloor = false;
    bool touchedObstacle = false;
    bool inLowZone = false;
    // Underpasses whose opening the aircraft passed through, each counted once.
    int underpassesFlown = 0;
    bool stopped = false;
    std::uint64_t stopStep = 0;
    glm::vec3 stopPosition{0.0f};
    bool heldInZone = false;
    float touchdownSpeed = 0.0f;
    float stopDistance = 0.0f;
    float lowestAltitude = 0.0f;
};

void PrintTo(const Course& course, std::ostream* os) {
    *os << course.name;
}

bool inside(const FlightPlan::Box& b, const glm::vec3& p, float reach, float up) {
    return p.x >= b.min.x - reach && p.x <= b.max.x + reach && p.z >= b.min.z - reach &&
           p.z <= b.max.z + reach && p.y >= b.min.y - up && p.y <= b.max.y + up;
}

bool onZone(const FlightPlan::Box& b, const glm::vec3& p) {
    return p.x >= b.min.x && p.x <= b.max.x && p.z >= b.min.z && p.z <= b.max.z;
}

// One scene: the aircraft on the take-off threshold with an autopilot, and a throttle lever.
struct Flight {
    Engine engine;
    Aircraft* aircraft = nullptr;
    Autopilot* autopilot = nullptr;
    ScrollBar* lever = nullptr;
    Course course;

    explicit Flight(Course c) : course(std::move(c)) {
        engine.log().setEcho(false);
        engine.catalogue().add("course", [this](Scene& scene) {
            GroundQuery ground = GroundQuery::flat(0.0f);
            ground.addPatch(patchOf({course.plan.takeoff, 0.0f}));
            ground.addPatch(patchOf({course.plan.landing, course.landingRaised}));
            SceneObject& plane = scene.create("plane");
            plane.transform().setPosition(course.plan.takeoff.threshold + glm::vec3(0, 1, 10));
            plane.transform().setRotation(glm::angleAxis(
                glm::radians(course.plan.takeoff.headingDegrees), glm::vec3(0, 1, 0)));
            aircraft = &plane.add<Aircraft>();
            aircraft->setGround(ground);
            autopilot = &plane.add<Autopilot>();
            autopilot->setPlan(course.plan);
            SceneObject& throttle = scene.create("throttle");
            lever = &throttle.add<ScrollBar>();
            throttle.add<ThrottleInput>().aircraft = aircraft;
            autopilot->useThrottleLever(*lever);
        });
        engine.start("course");
        engine.frame(0.0);
        autopilot->engage();
    }

    // Flies frames of `frame` seconds, optionally stopping game time for `pause` seconds once
    // `pauseAt` seconds of flight have gone by, until the aircraft has stood in the landing zone
    // for the hold time or the time limit is up.
    Outcome run(double frame, double pauseAt = -1.0, double pause = 0.0) {
        Outcome out;
        const FlightPlan& plan = course.plan;
        std::size_t leg = 0;
        bool aboveFloor = false;
        std::vector<std::size_t> through;
        double paused = 0.0;
        std::uint64_t seen = engine.fixedStepCount();
        while (engine.fixedStepCount() * kStep < kTimeLimit) {
            const double flown = engine.fixedStepCount() * kStep;
            if (pauseAt >= 0.0 && flown >= pauseAt && paused < pause) {
                engine.clock().setTimeScale(0.0f);
                engine.frame(frame);
                paused += frame;
                if (paused >= pause) {
                    engine.clock().setTimeScale(1.0f);
                }
                continue;
            }
            engine.frame(frame);
            if (engine.fixedStepCount() == seen) {
                continue;
            }
            seen = engine.fixedStepCount();
            const glm::vec3 p = aircraft->model().state().position;
            if (leg < plan.waypoints.size()) {
                const FlightPlan::Waypoint& w = plan.waypoints[leg];
                const float floor = std::max(w.minAltitude, plan.cruiseFloor);
                aboveFloor = aboveFloor || p.y > floor;
                out.belowFloor = out.belowFloor || (aboveFloor && p.y < floor);
                if (glm::length(p - w.position) <= w.radius) {
                    ++leg;
                    aboveFloor = false;
                }
            }
            for (const FlightPlan::Box& b : plan.obstacles) {
                out.touchedObstacle = out.touchedObstacle || inside(b, p, kHalfSpan, kHalfHeight);
            }
            for (const FlightPlan::Box& b : plan.lowAltitudeZones) {
                out.inLowZone = out.inLowZone || inside(b, p, 0.0f, 0.0f);
            }
            for (std::size_t i = 0; i < plan.underpasses.size(); ++i) {
                const FlightPlan::Box& b = plan.underpasses[i];
                if (inside(b, p, -kHalfSpan, -kHalfHeight) &&
                    std::find(through.begin(), through.end(), i) == through.end()) {
                    through.push_back(i);
                }
            }
            if (!out.stopped && autopilot->law().phase() == AutopilotPhase::Stopped) {
                out.stopped = true;
                out.stopStep = engine.fixedStepCount();
                out.stopPosition = p;
            }
            if (out.stopped && (engine.fixedStepCount() - out.stopStep) * kStep >= kHold) {
                out.heldInZone = onZone(plan.landingZone, p) &&
                                 glm::length(p - out.stopPosition) < 0.5f &&
                                 aircraft->model().state().onGround;
                break;
            }
        }
        out.waypointsInOrder = static_cast<int>(leg);
        out.underpassesFlown = static_cast<int>(through.size());
        out.touchdownSpeed = autopilot->law().touchdownSpeed();
        out.stopDistance = autopilot->law().stopDistance();
        out.lowestAltitude = autopilot->law().lowestAltitude();
        return out;
    }
};

class Courses : public testing::TestWithParam<Course> {};

TEST_P(Courses, FliesThroughEveryZoneAndStopsInTheLandingZone) {
    Flight flight(GetParam());
    const Outcome out = flight.run(1.0 / 60);
    const FlightPlan& plan = flight.course.plan;
    EXPECT_EQ(out.waypointsInOrder, static_cast<int>(plan.waypoints.size()));
    EXPECT_EQ(out.underpassesFlown, static_cast<int>(plan.underpasses.size()));
    EXPECT_FALSE(out.belowFloor);
    EXPECT_FALSE(out.touchedObstacle);
    EXPECT_FALSE(out.inLowZone);
    ASSERT_TRUE(out.stopped) << "phase " << fieldText(*flight.autopilot, "phase");
    EXPECT_TRUE(onZone(plan.landingZone, out.stopPosition))
        << out.stopPosition.x << " " << out.stopPosition.z;
    EXPECT_TRUE(out.heldInZone);
    RecordProperty("flightTime", std::to_string(out.stopStep * kStep));
    RecordProperty("touchdownSpeed", std::to_string(out.touchdownSpeed));
    RecordProperty("stopDistance", std::to_string(out.stopDistance));
    RecordProperty("lowestAltitude", std::to_string(out.lowestAltitude));
}

INSTANTIATE_TEST_SUITE_P(Synthetic, Courses,
                         testing::Values(straight(), uTurn(), tower(), lowRegion(),
                                         raisedCrossRunway(), overheadJoin(), oppositeJoin(),
                                         bridge()),
                         [](const testing::TestParamInfo<Course>& param) {
                             return std::string(param.param.name);
                         });

struct RateCase {
    const char* name;
    double fps;
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameRates : public testing::TestWithParam<RateCase> {};

// The autopilot and the aircraft both run in physics steps, so the host's frame rate must not
// change the flight at all.
TEST_P(FrameRates, GiveTheSameFlightAsSixtyFramesASecond) {
    const Outcome reference = Flight(raisedCrossRunway()).run(1.0 / 60);
    const Outcome out = Flight(raisedCrossRunway()).run(1.0 / GetParam().fps);
    ASSERT_TRUE(reference.stopped);
    ASSERT_TRUE(out.stopped);
    EXPECT_NEAR(out.stopStep * kStep, reference.stopStep * kStep, 0.5);
    // The stop is seen once a frame; at 30 frames a second that can be a step after the
    // autopilot called it, while the last millimetres of the roll die away under the brakes.
    EXPECT_LT(glm::length(out.stopPosition - reference.stopPosition), 0.01f);
    EXPECT_EQ(out.waypointsInOrder, reference.waypointsInOrder);
    EXPECT_TRUE(out.heldInZone);
}

INSTANTIATE_TEST_SUITE_P(Hosts, FrameRates,
                         testing::Values(RateCase{"Thirty", 30}, RateCase{"Sixty", 60},
                                         RateCase{"HundredFortyFour", 144},
                                         RateCase{"TwoHundredForty", 240}),
                         [](const testing::TestParamInfo<RateCase>& param) {
                             return std::string(param.param.name);
                         });

struct PauseCase {
    const char* name;
    double at;  // seconds of flight
};

void PrintTo(const PauseCase& c, std::ostream* os) {
    *os << c.name;
}

class Pauses : public testing::TestWithParam<PauseCase> {};

// Ten seconds with game time stopped, in the middle of a phase, leave no trace on the flight.
TEST_P(Pauses, ChangeNothingInGameTime) {
    const Outcome reference = Flight(uTurn()).run(1.0 / 60);
    const Outcome out = Flight(uTurn()).run(1.0 / 60, GetParam().at, 10.0);
    ASSERT_TRUE(out.stopped);
    EXPECT_EQ(out.stopStep, reference.stopStep);
    EXPECT_EQ(out.stopPosition, reference.stopPosition);
    EXPECT_TRUE(out.heldInZone);
}

INSTANTIATE_TEST_SUITE_P(Moments, Pauses,
                         testing::Values(PauseCase{"TakeoffRoll", 4.0},
                                         PauseCase{"InTheTurn", 45.0}, PauseCase{"OnFinal", 105.0},
                                         PauseCase{"LandingRun", 128.0}),
                         [](const testing::TestParamInfo<PauseCase>& param) {
                             return std::string(param.param.name);
                         });

// Replaying the controls the autopilot set into a bare flight model gives the very same
// flight: it flies only through stick, brake and throttle, never by moving the aircraft.
TEST(AutopilotControls, AreAllThatMovesTheAircraft) {
    Flight flight(lowRegion());
    FlightModel replay;
    replay.setState(flight.aircraft->model().state());
    for (int i = 0; i < 6000; ++i) {
        const FlightInputs in = flight.aircraft->inputs();
        flight.engine.frame(kStep);
        replay.step(in, kStep, flight.aircraft->ground());
        // The lever shows what the engine is given.
        ASSERT_EQ(flight.lever->value(), flight.aircraft->inputs().throttle) << i;
    }
    EXPECT_EQ(phaseName(flight.autopilot->law().phase()), "Stopped");
    EXPECT_EQ(replay.state(), flight.aircraft->model().state());
}

TEST(AutopilotControls, AreHandedBackCentredAndThenLeftAlone) {
    Flight flight(straight());
    for (int i = 0; i < 40 * 60; ++i) {
        flight.engine.frame(1.0 / 60);
    }
    ASSERT_EQ(phaseName(flight.autopilot->law().phase()), "Enroute");
    flight.autopilot->disengage();
    EXPECT_EQ(fieldText(*flight.autopilot, "engaged"), "false");
    const FlightInputs released = flight.aircraft->inputs();
    EXPECT_EQ(released.pitch, 0.0f);
    EXPECT_EQ(released.roll, 0.0f);
    EXPECT_EQ(released.yaw, 0.0f);
    EXPECT_FALSE(released.brake);
    flight.aircraft->setStick(0.0f, 0.3f, 0.0f);
    flight.lever->setValue(0.8f);
    for (int i = 0; i < 60; ++i) {
        flight.engine.frame(1.0 / 60);
    }
    EXPECT_EQ(flight.aircraft->inputs().roll, 0.3f);
    EXPECT_EQ(flight.aircraft->inputs().throttle, 0.8f);
}

// Engaged in flight, it picks the course up at the first waypoint and still lands.
TEST(AutopilotEngagedInFlight, FliesTheRestOfTheCourse) {
    Flight flight(tower());
    setField(*flight.aircraft, "startSpeed", 40.0);
    flight.aircraft->object().transform().setPosition({0.0f, 60.0f, 200.0f});
    flight.aircraft->start();
    flight.autopilot->engage();
    EXPECT_EQ(fieldText(*flight.autopilot, "phase"), "Enroute");
    const Outcome out = flight.run(1.0 / 60);
    EXPECT_EQ(out.waypointsInOrder, 2);
    EXPECT_FALSE(out.touchedObstacle);
    EXPECT_TRUE(out.heldInZone);
}

}  // namespace
}  // namespace ws
