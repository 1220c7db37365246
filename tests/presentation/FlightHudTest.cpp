/*
 * Opens levels through play::openLevel, sets markers, counters, panels or aircraft positions by
 * hand, and compares what FlightHud::read returns with the course data. Once a level is open, no
 * test runs a further frame itself, so the readout has to follow from the scene as it stands at
 * the moment of the call. The expected distances and bearings start from the position the readout
 * itself reports, which ties its fields to one another as well as to the course.
 */
#include "presentation/hud/FlightHud.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/flight/Aircraft.h"
#include "engine/render/SpriteRenderer.h"
#include "levels/LevelCourses.h"
#include "shared/LevelNumber.h"
#include "support/Play.h"
#include "zones/trigerlevelcomplte.h"
#include "zones/trigerlowalitude.h"
#include "zones/triggerrrrrrtetttstt.h"

namespace ws {
namespace {

class FlightHudRead : public play::Fresh {};

// Paints a marker in the colour that stands for a hit, with no flight through it. Waypoints count
// from 1, as in the marker names. A missing marker ends only this helper, through the ASSERT, and
// the calling test runs on with the failure recorded.
void markHit(Gamemanagermain& gm, int level, int waypoint) {
    SceneObject* marker = gm.levelGroup(level)->child("waypoint" + std::to_string(waypoint));
    ASSERT_NE(marker, nullptr);
    marker->get<SpriteRenderer>()->color = triggerrrrrrtetttstt::kGreen;
}

// Height is left out: a point 3 m east, 4 m north and 100 m below is 5 m away.
float groundDistance(const glm::vec3& a, const LevelCourse::Point& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

TEST_F(FlightHudRead, OutsideALevelNothingFlies) {
    GameSession s(play::quiet());
    ASSERT_TRUE(s.start("Mainmenu"));
    s.runFrames(1, play::kStep);
    EXPECT_FALSE(FlightHud::read(s.engine().scene()).flying);
}

// Parked on the departure runway of levels flown by either aircraft: standing still, nose north,
// pointing at the course's first waypoint with its ground distance and bearing.
TEST_F(FlightHudRead, ParkedAircraftPointsAtTheFirstWaypoint) {
    for (int level : {1, 4, 8, 20}) {
        SCOPED_TRACE(level);
        GameSession s(play::quiet());
        play::openLevel(s, level);
        const HudReadout hud = FlightHud::read(s.engine().scene());
        const LevelCourse& course = levelCourse(level);
        ASSERT_TRUE(hud.flying);
        EXPECT_TRUE(hud.onGround);
        EXPECT_NEAR(hud.airspeed, 0.0f, 1e-3f);
        EXPECT_NEAR(hud.height, 0.0f, 1e-3f);
        EXPECT_NEAR(hud.heading, 0.0f, 1e-3f);
        EXPECT_FALSE(hud.stallWarning);
        EXPECT_EQ(hud.target, HudReadout::Target::Waypoint);
        EXPECT_EQ(hud.waypoint, 1);
        EXPECT_EQ(hud.waypointCount, static_cast<int>(course.waypoints.size()));
        const LevelCourse::Point first = course.waypoints[0];
        EXPECT_NEAR(hud.nextDistance, groundDistance(hud.position, first), 0.01f);
        // With x first and z second, atan2 gives 0 for north (+z) and 90 for east (+x). Adding 360
        // before the remainder brings the result into 0 to 360: a point due west gives -90, then
        // 270, while due east gives 90, then 450, then 90 again.
        const float bearing = std::fmod(
            std::atan2(first.x - hud.position.x, first.z - hud.position.z) * 180.0f / 3.14159265f +
                360.0f,
            360.0f);
        EXPECT_NEAR(hud.nextBearing, bearing, 0.01f);
        EXPECT_EQ(hud.failure, HudReadout::Failure::None);
    }
}

// The marker flown through last decides: the one after it is next, any it skipped are left
// behind, and after the last the arrival runway's touchdown point is.
TEST_F(FlightHudRead, NextTargetFollowsTheLastWaypointFlownThrough) {
    constexpr int kLevel = 12;
    GameSession s(play::quiet());
    Gamemanagermain& gm = play::openLevel(s, kLevel);
    const LevelCourse& course = levelCourse(kLevel);
    const int count = static_cast<int>(course.waypoints.size());
    // Three markers at least, so that one still follows the second.
    ASSERT_GE(count, 3);
    // Marker 1 stays unhit, which tells the two numbers apart: the next waypoint is 3 although
    // only one has been hit.
    markHit(gm, kLevel, 2);
    HudReadout hud = FlightHud::read(s.engine().scene());
    EXPECT_EQ(hud.target, HudReadout::Target::Waypoint);
    EXPECT_EQ(hud.waypoint, 3);
    EXPECT_EQ(hud.waypointsHit, 1);
    markHit(gm, kLevel, count);
    hud = FlightHud::read(s.engine().scene());
    EXPECT_EQ(hud.target, HudReadout::Target::Runway);
    // With the runway as target, no waypoint is next and the number is 0.
    EXPECT_EQ(hud.waypoint, 0);
    EXPECT_NEAR(hud.nextDistance, groundDistance(hud.position, course.touchdown()), 0.01f);
}

TEST_F(FlightHudRead, HoldProgressIsTheLandingZonesOwnCounter) {
    GameSession s(play::quiet());
    Gamemanagermain& gm = play::openLevel(s, 1);
    auto* zone = gm.levelGroup(1)->child("trigerlevelcomplte")->get<trigerlevelcomplte>();
    // Progress is the counter over 35, held at 1 above that: 17.5 gives 0.5, and 50 still gives 1.
    const struct {
        float counter;
        float progress;
    } table[] = {{0.0f, 0.0f}, {17.5f, 0.5f}, {35.0f, 1.0f}, {50.0f, 1.0f}};
    for (const auto& row : table) {
        zone->timerlvlcomp = row.counter;
        EXPECT_NEAR(FlightHud::read(s.engine().scene()).holdProgress, row.progress, 1e-5f)
            << row.counter;
    }
}

// With the failed panel up, what brought it there: the low-altitude counter past its limit,
// the countdown at zero, the wheels on a lake or the sea, or else a crash.
TEST_F(FlightHudRead, FailedPanelSaysWhy) {
    enum class Setup { TooLow, TimeUp, OnTheLake, OnTheSea, Elsewhere, PanelDown };
    const struct {
        Setup setup;
        HudReadout::Failure failure;
        const char* text;
    } table[] = {
        {Setup::TooLow, HudReadout::Failure::TooLow, "too low too long"},
        {Setup::TimeUp, HudReadout::Failure::TimeUp, "time up"},
        {Setup::OnTheLake, HudReadout::Failure::Ditched, "ditched"},
        {Setup::OnTheSea, HudReadout::Failure::Ditched, "ditched"},
        {Setup::Elsewhere, HudReadout::Failure::Crashed, "crashed"},
        {Setup::PanelDown, HudReadout::Failure::None, ""},
    };
    // A level with a lake, and the lake.
    int level = 0;
    LevelCourse::Point lake{};
    // Level 0 means none found yet, so the first water area ends the outer loop and keeps later
    // areas from replacing it.
    for (int n = levels::kFirst; n <= levels::kLast && level == 0; ++n) {
        for (const LevelCourse::LowArea& area : levelCourse(n).lowAltitude) {
            if (level == 0 && area.surface == LevelCourse::Surface::Water) {
                level = n;
                lake = area.box.centre;
            }
        }
    }
    ASSERT_NE(level, 0) << "no level has a lake";
    // The sea off the south shore of level 10's island.
    constexpr int kIslandLevel = 10;
    const LevelCourse::Point sea{-1225.0f, 1.0f, -1100.0f};
    // Guards the fixed point above: if the course changes and it is no longer sea, the test stops
    // here rather than failing later with a misleading cause.
    ASSERT_TRUE(levelCourse(kIslandLevel).overOpenSea(sea.x, sea.z));
    for (const auto& row : table) {
        SCOPED_TRACE(row.text);
        // Each row gets its own session, so a counter, countdown or panel set for one cause cannot
        // decide the next row's result.
        GameSession s(play::quiet());
        const int played = row.setup == Setup::OnTheSea ? kIslandLevel : level;
        Gamemanagermain& gm = play::openLevel(s, played);
        SceneObject& group = *gm.levelGroup(played);
        if (row.setup != Setup::PanelDown) {
            gm.levelfailpanel->setActive(true);
        }
        if (row.setup == Setup::TooLow) {
            group.child("trigerlowalitude1")->get<trigerlowalitude>()->timeralitude = 30.5f;
        }
        if (row.setup == Setup::TimeUp) {
            gm.timermain = 0.0f;
        }
        if (row.setup == Setup::OnTheLake || row.setup == Setup::OnTheSea) {
            const LevelCourse::Point at = row.setup == Setup::OnTheSea ? sea : lake;
            // Either aircraft may be the one flown in this level, so both are moved and the row
            // need not know which.
            for (SceneObject* plane : {gm.planeone.get(), gm.planetwo.get()}) {
                plane->transform().setPosition({at.x, 1.0f, at.z});
                plane->get<Aircraft>()->parkHere();
            }
        }
        const HudReadout hud = FlightHud::read(s.engine().scene());
        EXPECT_EQ(hud.failure, row.failure);
        EXPECT_EQ(FlightHud::failureText(hud.failure), row.text);
    }
}

}  // namespace
}  // namespace ws
