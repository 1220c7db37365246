#include "engine/flight/Airframe.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cstdio>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/flight/Aircraft.h"
#include "engine/flight/FlightModel.h"

namespace ws {
namespace {

constexpr float kStep = 0.02f;

struct TakeOff {
    std::optional<float> liftOffSpeed;
    float liftOffDistance = 0.0f;
};

// Full throttle and the stick eased back at `rotateSpeed`, as the autopilot takes off.
TakeOff takeOff(const Airframe& airframe, float rotateSpeed) {
    const GroundQuery ground = GroundQuery::flat(0.0f);
    FlightModel m(airframe);
    m.placeOnGround(0.0f, 0.0f, 0.0f, ground);
    const glm::vec3 start = m.state().position;
    TakeOff result;
    for (int i = 0; i < 6000 && !result.liftOffSpeed; ++i) {
        const float pitch = m.airspeed() >= rotateSpeed ? 0.7f : 0.0f;
        m.step({1.0f, pitch, 0.0f, 0.0f, false}, kStep, ground);
        if (!m.state().onGround && m.altitudeAboveGround() > 0.5f) {
            result.liftOffSpeed = m.airspeed();
            const glm::vec3 at = m.state().position;
            result.liftOffDistance = glm::length(glm::vec2(at.x - start.x, at.z - start.z));
        }
    }
    return result;
}

// Bank reached after a second of full roll stick from level flight at cruise speed.
float bankAfterOneSecond(const Airframe& airframe) {
    const GroundQuery ground = GroundQuery::flat(-1000.0f);
    FlightModel m(airframe);
    m.placeInFlight({0.0f, 500.0f, 0.0f}, 0.0f, 42.0f, 0.5f);
    for (int i = 0; i < 50; ++i) {
        m.step({0.5f, 0.0f, 1.0f, 0.0f, false}, kStep, ground);
    }
    return m.bankDegrees();
}

// Speed after a long full-throttle run held level by the stick.
float topSpeed(const Airframe& airframe) {
    const GroundQuery ground = GroundQuery::flat(-1000.0f);
    FlightModel m(airframe);
    m.placeInFlight({0.0f, 500.0f, 0.0f}, 0.0f, 45.0f, 1.0f);
    for (int i = 0; i < 6000; ++i) {
        const float pitch =
            std::clamp(-0.3f * m.verticalSpeed() - 0.05f * m.pitchDegrees(), -1.0f, 1.0f);
        m.step({1.0f, pitch, 0.0f, 0.0f, false}, kStep, ground);
    }
    return m.airspeed();
}

// Rotated early, the wing alone decides the lift-off; rotated at the autopilot's speed, the
// trainer's nose is still coming up when it leaves, so the gap narrows but does not close.
TEST(TransportAirframe, NeedsALongerFasterRollToLiftOff) {
    for (const float rotate : {20.0f, 30.0f}) {
        SCOPED_TRACE(rotate);
        const TakeOff trainer = takeOff(Airframe{}, rotate);
        const TakeOff transport = takeOff(Airframe::transport(), rotate);
        ASSERT_TRUE(trainer.liftOffSpeed.has_value());
        ASSERT_TRUE(transport.liftOffSpeed.has_value());
        std::printf(
            "rotate %.0f: trainer lifts off at %.2f m/s after %.0f m, transport at %.2f "
            "m/s after %.0f m\n",
            static_cast<double>(rotate), static_cast<double>(*trainer.liftOffSpeed),
            static_cast<double>(trainer.liftOffDistance),
            static_cast<double>(*transport.liftOffSpeed),
            static_cast<double>(transport.liftOffDistance));
        EXPECT_GT(*transport.liftOffSpeed, *trainer.liftOffSpeed + (rotate < 25.0f ? 1.0f : 0.0f));
        EXPECT_GE(*transport.liftOffSpeed, 30.0f);
        EXPECT_LE(*transport.liftOffSpeed, 35.0f);
        EXPECT_GT(transport.liftOffDistance, trainer.liftOffDistance);
    }
}

TEST(TransportAirframe, RollsMoreSlowlyAndTopsOutLower) {
    const float trainerBank = bankAfterOneSecond(Airframe{});
    const float transportBank = bankAfterOneSecond(Airframe::transport());
    EXPECT_GT(transportBank, 20.0f);
    EXPECT_LT(transportBank, 0.85f * trainerBank);
    const float trainerTop = topSpeed(Airframe{});
    const float transportTop = topSpeed(Airframe::transport());
    std::printf("top speed: trainer %.1f m/s, transport %.1f m/s\n",
                static_cast<double>(trainerTop), static_cast<double>(transportTop));
    EXPECT_LT(transportTop, trainerTop - 1.0f);
    // Still well above the autopilot's dash speed.
    EXPECT_GT(transportTop, 50.0f);
}

// An aircraft that is told its type in the scene builder flies it from its first step, on the
// ground it was given.
TEST(AircraftAirframe, SetBeforeStartIsTheOneFlownOnTheGroundKept) {
    Engine engine;
    engine.log().setEcho(false);
    Aircraft* aircraft = nullptr;
    GroundQuery ground = GroundQuery::flat(0.0f);
    ground.addPatch({-20.0f, -100.0f, 20.0f, 1500.0f, 0.5f});
    engine.catalogue().add("field", [&](Scene& scene) {
        SceneObject& plane = scene.create("plane");
        plane.transform().setPosition({0.0f, 1.5f, 0.0f});
        aircraft = &plane.add<Aircraft>();
        aircraft->setGround(ground);
        aircraft->setAirframe(Airframe::transport());
    });
    engine.start("field");
    engine.frame(kStep);
    ASSERT_NE(aircraft, nullptr);
    EXPECT_EQ(aircraft->model().airframe(), Airframe::transport());
    EXPECT_NE(aircraft->model().airframe(), Airframe{});
    ASSERT_TRUE(aircraft->ground().heightAt(0.0f, 0.0f).has_value());
    EXPECT_FLOAT_EQ(*aircraft->ground().heightAt(0.0f, 0.0f), 0.5f);
    // Parked on the runway patch, which only the kept ground knows of.
    EXPECT_TRUE(aircraft->model().state().onGround);
    EXPECT_NEAR(aircraft->model().state().position.y, 0.5f + Airframe::transport().gearHeight,
                1e-4f);
}

}  // namespace
}  // namespace ws
