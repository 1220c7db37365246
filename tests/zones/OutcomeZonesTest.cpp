#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Authoring.h"
#include "levels/LevelCourses.h"
#include "support/Flying.h"
#include "zones/oncollsionenterfail.h"
#include "zones/trigerlevelcomplte.h"
#include "zones/trigerlowalitude.h"

namespace ws {
namespace {

using flying::heldAircraft;
using flying::inLevel;
using flying::probe;
using flying::startingShortOf;
using flying::steps;
using flying::vec;

class OutcomeZones : public play::Fresh {
  protected:
    // Level 1, flying; its first low-altitude area lies over the lake at (0, 10, 1200).
    Gamemanagermain& fly(GameSession& s, int level = 1) {
        // The level has to be open before the instruction screen's play button is pressed, since
        // that press starts the flight the zones are tested in.
        Gamemanagermain& gm = play::openLevel(s, level);
        gm.playbtninstrct();
        return gm;
    }
    // Index 0 is paired with the scene object trigerlowalitude1, whose counter the tests read. A
    // probe placed here must therefore feed that counter and no other.
    glm::vec3 lowArea(int level = 1) const {
        return vec(levelCourse(level).lowAltitude[0].box.centre);
    }
    std::size_t logged(GameSession& s, std::string_view line) const {
        return s.engine().log().count(line);
    }
};

// The counter lands exactly on each threshold first, then passes it, with one or two colliders
// adding to it at every step.
TEST_F(OutcomeZones, LowAltitudeThresholdsAreStrict) {
    struct Case {
        float threshold;
        int colliders;
    };
    for (const Case& c : {Case{5.0f, 1}, Case{5.0f, 2}, Case{30.0f, 1}, Case{30.0f, 2}}) {
        SCOPED_TRACE(testing::Message() << c.threshold << " s, " << c.colliders << " inside");
        GameSession s(play::quiet());
        Gamemanagermain& gm = fly(s);
        auto& zone = *inLevel(s, 1, "trigerlowalitude1").get<trigerlowalitude>();
        // Each collider inside adds one step's time, so the start value depends on how many there
        // are. With two colliders the counter rises by about 0.04 s per step instead of 0.02 s.
        zone.timeralitude = startingShortOf(c.threshold, c.colliders);
        ASSERT_FALSE(std::isnan(zone.timeralitude));
        for (int i = 0; i < c.colliders; ++i) {
            // Probes stand 20 units apart along x, so the second is a separate collider still
            // inside the same area.
            probe(s, "probe" + std::to_string(i), lowArea() + glm::vec3(20.0f * i, 0, 0));
        }
        const bool failing = c.threshold == trigerlowalitude::kFailAfter;

        steps(s, 1);
        // Exact float equality is intended. If the counter missed the threshold by a rounding
        // error, the checks below would no longer tell "greater than" from "greater or equal".
        ASSERT_EQ(zone.timeralitude, c.threshold);
        // At exactly 30 s the warning is already up, because 5 s is long past, but the level is
        // not yet lost. At exactly 5 s even the warning is still down.
        EXPECT_EQ(gm.lowalitude->activeSelf(), failing);
        EXPECT_FALSE(gm.levelfailpanel->activeSelf());
        EXPECT_EQ(logged(s, "level fail alitude"), 0u);

        steps(s, 1);
        EXPECT_GT(logged(s, "Low Altitude stay"), 0u);
        EXPECT_EQ(gm.levelfailpanel->activeSelf(), failing);
        if (failing) {
            // Lost without the crash path: the sound stays up and the countdown is not spent.
            EXPECT_FALSE(gm.lowalitude->activeSelf());
            EXPECT_EQ(s.engine().clock().timeScale(), 0.0f);
            EXPECT_EQ(s.engine().masterVolume(), 1.0f);
            EXPECT_EQ(fieldText(gm, "isadshow"), "false");
            // A lower bound is enough here, as the number of colliders in the zone varies between
            // cases.
            EXPECT_GE(logged(s, "level fail alitude"), 1u);
        } else {
            EXPECT_TRUE(gm.lowalitude->activeSelf());
            EXPECT_EQ(s.engine().clock().timeScale(), 1.0f);
        }
    }
}

TEST_F(OutcomeZones, LowAltitudeTimeAddsUpOverVisits) {
    struct Case {
        const char* name;
        bool aircraft;     // who lingers and leaves; otherwise an untagged probe
        bool hidesOnExit;  // whether leaving takes the warning down
    };
    for (const Case& c : {Case{"aircraft", true, true}, Case{"other collider", false, false}}) {
        SCOPED_TRACE(c.name);
        GameSession s(play::quiet());
        Gamemanagermain& gm = fly(s);
        SceneObject& flier = c.aircraft ? heldAircraft() : probe(s, "probe", {0, 200, 0});
        auto& zone = *inLevel(s, 1, "trigerlowalitude1").get<trigerlowalitude>();

        flier.transform().setPosition(lowArea());
        steps(s, 1000);  // 20 s
        EXPECT_TRUE(gm.lowalitude->activeSelf());
        EXPECT_FALSE(gm.levelfailpanel->activeSelf());

        // This is straight above the area's centre, 190 units higher, so only the height takes the
        // flier out of the zone.
        flier.transform().setPosition({0, 200, 1200});
        steps(s, 1);
        EXPECT_EQ(gm.lowalitude->activeSelf(), !c.hidesOnExit);
        EXPECT_EQ(logged(s, "Low Altitude exxxiitt"), c.aircraft ? 1u : 0u);
        const float afterFirstVisit = zone.timeralitude;
        steps(s, 50);
        // Another second outside neither adds to the counter nor resets it, which is what lets
        // visits add up.
        EXPECT_EQ(zone.timeralitude, afterFirstVisit);

        flier.transform().setPosition(lowArea());
        // One step back inside is enough to show the warning, because the total is still beyond 5
        // s. For the aircraft this means it returns after being hidden on exit.
        steps(s, 1);
        EXPECT_TRUE(gm.lowalitude->activeSelf());
        steps(s, 490);  // 29.8 s in all
        EXPECT_FALSE(gm.levelfailpanel->activeSelf());
        // Twenty steps add 0.4 s, taking the total from about 29.8 s to about 30.2 s, past the
        // limit with room for rounding.
        steps(s, 20);
        EXPECT_TRUE(gm.levelfailpanel->activeSelf());
        EXPECT_EQ(s.engine().clock().timeScale(), 0.0f);
    }
}

TEST_F(OutcomeZones, LandingCompletesOncePastThirtyFiveWithTheAircraftIn) {
    GameSession s(play::quiet());
    Gamemanagermain& gm = fly(s);
    auto& zone = *inLevel(s, 1, "trigerlevelcomplte").get<trigerlevelcomplte>();
    zone.timerlvlcomp = startingShortOf(trigerlevelcomplte::kStaySeconds, 2);
    ASSERT_FALSE(std::isnan(zone.timerlvlcomp));
    const glm::vec3 runway = vec(levelCourse(1).stopPoint());
    probe(s, "a", runway, "Playertest");
    probe(s, "b", runway + glm::vec3(0, 0, 20), "Playertest");

    steps(s, 1);
    // Landing on exactly 35 s must not complete the level, so the panel and the saved progress are
    // checked before one more step.
    ASSERT_EQ(zone.timerlvlcomp, trigerlevelcomplte::kStaySeconds);
    EXPECT_FALSE(gm.levelcompletepanel->activeSelf());
    EXPECT_EQ(s.engine().prefs().getInt("Unlocked", 0), 0);

    // Both stay in the completing step; the second finds the panel up and does nothing.
    steps(s, 1);
    EXPECT_TRUE(gm.levelcompletepanel->activeSelf());
    EXPECT_EQ(s.engine().clock().timeScale(), 0.0f);
    EXPECT_EQ(s.engine().prefs().getInt("Unlocked", 0), 1);
}

// The complete panel is the zone's latch: with it up, nothing more is completed.
TEST_F(OutcomeZones, LandingDoesNothingWhileTheCompletePanelIsUp) {
    GameSession s(play::quiet());
    Gamemanagermain& gm = fly(s);
    auto& zone = *inLevel(s, 1, "trigerlevelcomplte").get<trigerlevelcomplte>();
    // With 40 s counted and the aircraft on the runway, both other conditions for completing are
    // met, so only the open panel can hold it back.
    zone.timerlvlcomp = 40.0f;
    gm.levelcompletepanel->setActive(true);
    heldAircraft().transform().setPosition(vec(levelCourse(1).stopPoint()));
    steps(s, 5);
    EXPECT_EQ(s.engine().clock().timeScale(), 1.0f);
    EXPECT_EQ(s.engine().prefs().getInt("Unlocked", 0), 0);
}

TEST_F(OutcomeZones, LandingWaitsForTheAircraftHoweverLongOthersStay) {
    struct Case {
        int level;
        int unlocked;  // stored before the level
        int unlockedAfter;
    };
    // Saved progress rises to the completed level but never drops: replaying level 1 with 3 stored
    // leaves 3, while finishing level 4 with 3 stored gives 4.
    for (const Case& c : {Case{1, 0, 1}, Case{1, 3, 3}, Case{4, 3, 4}}) {
        SCOPED_TRACE(c.level);
        GameSession s(play::quiet());
        s.engine().prefs().setInt("Unlocked", c.unlocked);
        Gamemanagermain& gm = fly(s, c.level);
        auto& zone = *inLevel(s, c.level, "trigerlevelcomplte").get<trigerlevelcomplte>();
        const glm::vec3 runway = vec(levelCourse(c.level).stopPoint());
        // The truck carries no player tag. Its stay still runs the counter, but it cannot complete
        // the level itself.
        probe(s, "truck", runway);
        steps(s, 2000);  // 40 s
        EXPECT_GT(zone.timerlvlcomp, trigerlevelcomplte::kStaySeconds);
        EXPECT_FALSE(gm.levelcompletepanel->activeSelf());
        EXPECT_EQ(s.engine().prefs().getInt("Unlocked", 0), c.unlocked);

        heldAircraft().transform().setPosition(runway);
        // The aircraft needs no stay of its own: the time the truck built up already exceeds 35 s,
        // so its first step inside completes the level.
        steps(s, 1);
        EXPECT_TRUE(gm.levelcompletepanel->activeSelf());
        EXPECT_EQ(s.engine().clock().timeScale(), 0.0f);
        EXPECT_EQ(s.engine().prefs().getInt("Unlocked", 0), c.unlockedAfter);
    }
}

TEST_F(OutcomeZones, FirstObstacleFailsTheLevelAndTheSecondDoesNothing) {
    GameSession s(play::quiet());
    Gamemanagermain& gm = fly(s);
    SceneObject& plane = heldAircraft();
    // The crash sound plays from the aircraft's obstaclesensor child, so its play count shows how
    // often a crash was handled.
    auto& sound = *plane.child("obstaclesensor")->get<AudioSource>();
    const LevelCourse& course = levelCourse(1);

    // Solid but not an obstacle: nothing happens.
    probe(s, "glider", {300, 100, 300});
    plane.transform().setPosition({300, 100, 300});
    steps(s, 2);
    EXPECT_FALSE(gm.levelfailpanel->activeSelf());
    EXPECT_EQ(sound.playCount(), 0);

    plane.transform().setPosition(vec(course.obstacles[0].box.centre));
    steps(s, 1);
    EXPECT_TRUE(gm.levelfailpanel->activeSelf());
    EXPECT_EQ(s.engine().clock().timeScale(), 0.0f);
    // A crash mutes the master volume, unlike a loss by low altitude, which leaves it at 1.
    EXPECT_EQ(s.engine().masterVolume(), 0.0f);
    EXPECT_EQ(sound.playCount(), 1);
    EXPECT_EQ(sound.clip->name(), "crash");

    // Game time back on, the next obstacle is flown into: the zone is spent.
    gm.levelfailpanel->setActive(false);
    s.engine().clock().setTimeScale(1.0f);
    // Undoing every effect of the first crash makes a second one visible: it would raise the
    // panel, mute the volume again or push the play count to 2.
    s.engine().setMasterVolume(1.0f);
    plane.transform().setPosition(vec(course.obstacles[1].box.centre));
    steps(s, 2);
    EXPECT_FALSE(gm.levelfailpanel->activeSelf());
    EXPECT_EQ(s.engine().masterVolume(), 1.0f);
    EXPECT_EQ(sound.playCount(), 1);
}

}  // namespace
}  // namespace ws
