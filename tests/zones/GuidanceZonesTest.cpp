/*
 * Moves the aircraft of level 1 through its guidance zones by setting its position, then checks
 * the prompts, sounds, colours and log lines that follow. fly() opens the level and starts play,
 * and heldAircraft() switches the flight model off so that the test alone places the plane.
 * Entering and leaving are noticed during a physics step, so a move has to be followed by steps()
 * before its effect can be checked. Untagged probes go through the same zones to show which
 * reactions are kept for the aircraft.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "levels/LevelCourses.h"
#include "support/Flying.h"
#include "zones/triggerrrrrrtetttstt.h"

namespace ws {
namespace {

using flying::heldAircraft;
using flying::inLevel;
using flying::probe;
using flying::steps;
using flying::vec;

// Lies outside the zones used here, so moving a body from a zone to this point counts as leaving
// it.
constexpr glm::vec3 kOpenAir{-600.0f, 300.0f, 600.0f};
// Far enough along the runway to be out of the start zone.
constexpr glm::vec3 kDownTheRunway{0.0f, 1.0f, 60.0f};
// Turns seconds into steps, which is right only while Clock::kFixedStep is a fiftieth of a second.
constexpr int kStepsPerSecond = 50;

// The base class clears the static LevelSelected before and after each test, which matters because
// fly() leaves it at 1.
class GuidanceZones : public play::Fresh {
  protected:
    Gamemanagermain& fly(GameSession& s) {
        Gamemanagermain& gm = play::openLevel(s, 1);
        gm.playbtninstrct();
        return gm;
    }
    std::size_t logged(GameSession& s, std::string_view line) const {
        return s.engine().log().count(line);
    }
};

// Panel1 is revealed 2 s after the play tap. Leaving the zone has to end the opening whether that
// reveal is still pending, after 50 steps or 1 s, or already done, after 150 steps or 3 s.
TEST_F(GuidanceZones, LeavingTheStartZoneEndsTheOpeningEitherSideOfTheReveal) {
    struct Case {
        const char* name;
        int leaveAfterSteps;  // after the play tap
        bool panel1BeforeLeaving;
    };
    for (const Case& c : {Case{"within the 2 s", 1 * kStepsPerSecond, false},
                          Case{"after the reveal", 3 * kStepsPerSecond, true}}) {
        SCOPED_TRACE(c.name);
        GameSession s(play::quiet());
        Gamemanagermain& gm = fly(s);
        SceneObject& plane = heldAircraft();
        auto& sound = *inLevel(s, 1, "trigerstart").get<AudioSource>();
        steps(s, c.leaveAfterSteps);
        // Confirms that the case really is on its side of the reveal. Otherwise the checks after
        // leaving could pass without testing what the case is named for.
        ASSERT_EQ(gm.panel1->activeSelf(), c.panel1BeforeLeaving);
        ASSERT_FALSE(gm.particlesengine->activeSelf());

        plane.transform().setPosition(kDownTheRunway);
        steps(s, 1);
        EXPECT_FALSE(gm.panel1->activeSelf());
        EXPECT_TRUE(gm.panel2->activeSelf());
        EXPECT_FALSE(gm.trotlespeedupimg->activeSelf());
        EXPECT_TRUE(gm.particlesengine->activeSelf());
        EXPECT_EQ(sound.playCount(), 1);
        EXPECT_EQ(sound.clip->name(), "takeoff");
        // Five more seconds carry the early case well past the 2 s mark, where a reveal that was
        // still pending would bring panel1 back.
        steps(s, 5 * kStepsPerSecond);
        EXPECT_FALSE(gm.panel1->activeSelf());
    }
}

TEST_F(GuidanceZones, StartZoneAnswersOnlyTheAircraftLeavingAndEveryTimeItDoes) {
    GameSession s(play::quiet());
    Gamemanagermain& gm = fly(s);
    SceneObject& plane = heldAircraft();
    auto& sound = *inLevel(s, 1, "trigerstart").get<AudioSource>();
    SceneObject& tug = probe(s, "tug", {8.0f, 1.0f, 0.0f});
    // The tug must first be noticed inside the zone. Without this step its move down the runway
    // would not be a leaving, and the checks below would prove nothing.
    steps(s, 1);
    tug.transform().setPosition({8.0f, 1.0f, 60.0f});
    steps(s, 1);
    EXPECT_FALSE(gm.panel2->activeSelf());
    EXPECT_TRUE(gm.trotlespeedupimg->activeSelf());
    EXPECT_EQ(sound.playCount(), 0);

    for (int leave = 1; leave <= 2; ++leave) {
        SCOPED_TRACE(leave);
        // Puts both prompts back by hand, so that the second round can see the zone switch them
        // again.
        gm.panel2->setActive(false);
        gm.trotlespeedupimg->setActive(true);
        plane.transform().setPosition(kDownTheRunway);
        steps(s, 1);
        EXPECT_TRUE(gm.panel2->activeSelf());
        EXPECT_FALSE(gm.trotlespeedupimg->activeSelf());
        EXPECT_EQ(sound.playCount(), leave);
        // Rolling back in changes nothing.
        plane.transform().setPosition(vec(LevelCourse::kParking));
        // This step also registers the aircraft as inside again, which the leaving in the next
        // round depends on.
        steps(s, 1);
        EXPECT_TRUE(gm.panel2->activeSelf());
        EXPECT_EQ(sound.playCount(), leave);
    }
}

// Raising and lowering the hint follow different rules: any body that enters shows it, but only
// the aircraft's exit hides it and writes the log line.
TEST_F(GuidanceZones, HintRaisedByAnyoneStaysUntilTheAircraftFliesOut) {
    GameSession s(play::quiet());
    Gamemanagermain& gm = fly(s);
    SceneObject& plane = heldAircraft();
    const glm::vec3 hint = vec(LevelCourse::kHintZone.centre);
    SceneObject& bird = probe(s, "bird", hint);
    steps(s, 1);
    EXPECT_TRUE(gm.hitwaypointstxt->activeSelf());
    bird.transform().setPosition(kOpenAir);
    steps(s, 1);
    EXPECT_TRUE(gm.hitwaypointstxt->activeSelf());
    EXPECT_EQ(logged(s, "hit hit"), 0u);

    // The hint is still up from the bird, so it is the aircraft's exit below that takes it down.
    plane.transform().setPosition(hint);
    steps(s, 1);
    plane.transform().setPosition(kOpenAir);
    steps(s, 1);
    EXPECT_FALSE(gm.hitwaypointstxt->activeSelf());
    EXPECT_EQ(logged(s, "hit hit"), 1u);
}

TEST_F(GuidanceZones, WaypointTurnsGreenOnlyForTheAircraftAndChimesForAll) {
    GameSession s(play::quiet());
    fly(s);
    SceneObject& plane = heldAircraft();
    SceneObject& marker = inLevel(s, 1, "waypoint1");
    auto& sprite = *marker.get<SpriteRenderer>();
    auto& chime = *marker.get<AudioSource>();
    const glm::vec3 at = marker.transform().position();
    EXPECT_EQ(sprite.color, triggerrrrrrtetttstt::kRed);

    SceneObject& bird = probe(s, "bird", at);
    steps(s, 1);
    bird.transform().setPosition(kOpenAir);
    steps(s, 1);
    // The bird has gone in and out by now, so a single play shows that the chime belongs to
    // entering and not to leaving.
    EXPECT_EQ(chime.playCount(), 1);
    EXPECT_EQ(sprite.color, triggerrrrrrtetttstt::kRed);
    EXPECT_EQ(logged(s, "Exit"), 0u);

    plane.transform().setPosition(at);
    steps(s, 1);
    EXPECT_EQ(chime.playCount(), 2);
    EXPECT_EQ(chime.clip->name(), "waypoint");
    EXPECT_EQ(sprite.color, triggerrrrrrtetttstt::kGreen);
    EXPECT_EQ(logged(s, "triger is enter"), 1u);
    plane.transform().setPosition(kOpenAir);
    steps(s, 1);
    // Green is lasting: flying out logs the exit but does not turn the marker red again.
    EXPECT_EQ(sprite.color, triggerrrrrrtetttstt::kGreen);
    EXPECT_EQ(logged(s, "Exit"), 1u);
}

TEST_F(GuidanceZones, PopupAndSlowDownZonesSwitchTheirPrompts) {
    GameSession s(play::quiet());
    Gamemanagermain& gm = fly(s);
    SceneObject& plane = heldAircraft();
    const LevelCourse& course = levelCourse(1);
    // Start-up: the take-off hints are up, the engine effect and the slow-down prompt are off.
    EXPECT_TRUE(gm.tiltbackimgtxt->activeSelf());
    EXPECT_TRUE(gm.trottlehandupsimg->activeSelf());
    EXPECT_FALSE(gm.particlesengine->activeSelf());
    EXPECT_FALSE(gm.speedslowimgtxt->activeSelf());

    // Something else flying through either zone changes nothing.
    SceneObject& bird = probe(s, "bird", vec(LevelCourse::kPopupZone.centre));
    steps(s, 1);
    bird.transform().setPosition(vec(course.slowDownZone().centre));
    steps(s, 1);
    bird.transform().setPosition(kOpenAir);
    steps(s, 1);
    EXPECT_TRUE(gm.tiltbackimgtxt->activeSelf());
    EXPECT_FALSE(gm.speedslowimgtxt->activeSelf());
    // Counts cannot be negative, so a sum of zero means that neither line was logged.
    EXPECT_EQ(logged(s, "speed slow kero") + logged(s, "triger popup is enter"), 0u);

    // The engine effect is off at the start, so it is switched on by hand to make the popup zone's
    // switching it off visible.
    gm.particlesengine->setActive(true);
    plane.transform().setPosition(vec(LevelCourse::kPopupZone.centre));
    steps(s, 1);
    EXPECT_FALSE(gm.tiltbackimgtxt->activeSelf());
    EXPECT_FALSE(gm.trottlehandupsimg->activeSelf());
    EXPECT_FALSE(gm.particlesengine->activeSelf());
    EXPECT_EQ(logged(s, "triger popup is enter"), 1u);

    auto& sound = *inLevel(s, 1, "trigerforspeedslow").get<AudioSource>();
    // Goes straight from one zone to the other, so the same step covers leaving the popup zone and
    // entering the slow-down zone. The popup zone had just put the engine effect out, so finding
    // it on afterwards shows that it was lit again here.
    plane.transform().setPosition(vec(course.slowDownZone().centre));
    steps(s, 1);
    EXPECT_TRUE(gm.speedslowimgtxt->activeSelf());
    EXPECT_TRUE(gm.particlesengine->activeSelf());
    EXPECT_EQ(sound.playCount(), 1);
    EXPECT_EQ(logged(s, "speed slow kero"), 1u);
    plane.transform().setPosition(kOpenAir);
    steps(s, 1);
    // Leaving takes down only the prompt, while the engine effect stays on.
    EXPECT_FALSE(gm.speedslowimgtxt->activeSelf());
    EXPECT_TRUE(gm.particlesengine->activeSelf());
    // Leaving the popup zone did nothing: the hints stay down.
    EXPECT_FALSE(gm.tiltbackimgtxt->activeSelf());
}

TEST_F(GuidanceZones, ThresholdMarkerAndRunwayOnlyLog) {
    GameSession s(play::quiet());
    fly(s);
    SceneObject& plane = heldAircraft();
    SceneObject& threshold = inLevel(s, 1, "threshold");
    EXPECT_TRUE(threshold.child("red")->activeSelf());
    EXPECT_FALSE(threshold.child("green")->activeSelf());

    const glm::vec3 touchdown = vec(levelCourse(1).touchdown());
    SceneObject& truck = probe(s, "truck", touchdown);
    steps(s, 1);
    EXPECT_EQ(logged(s, "collision working"), 0u);
    // Clears the touchdown point before the aircraft is put there, so that the two solid bodies do
    // not meet.
    truck.transform().setPosition(kOpenAir);

    plane.transform().setPosition(threshold.transform().position());
    steps(s, 1);
    // One move does two things: it takes the aircraft out of the threshold trigger and sets it on
    // the runway, so both the exit and the collision are logged after a single step.
    plane.transform().setPosition(touchdown);
    steps(s, 1);
    EXPECT_EQ(logged(s, "Player enter in trigger"), 1u);
    EXPECT_EQ(logged(s, "Player exit"), 1u);
    EXPECT_EQ(logged(s, "collision working"), 1u);
    // Passing the threshold leaves its red and green children as they were at the start.
    EXPECT_TRUE(threshold.child("red")->activeSelf());
    EXPECT_FALSE(threshold.child("green")->activeSelf());
}

}  // namespace
}  // namespace ws
