// The aircraft pairs a level flies, as the level scene places them.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/flight/Aircraft.h"
#include "engine/flight/Airframe.h"
#include "flow/Gamemanagermain.h"
#include "progress/Levelsslection.h"
#include "scenes/GameSession.h"
#include "support/Play.h"

namespace ws {
namespace {

class PairTwo : public play::Fresh {};

TEST_F(PairTwo, LevelEightFliesTheTransport) {
    GameSession s(play::quiet());
    // The level comes from this static, so it is set before start(); the scene name stays "level1"
    // although level 8 is flown.
    Levelsslection::LevelSelected = 8;
    ASSERT_TRUE(s.start("level1"));
    // One frame runs first, so the checks see the scene after a step and not merely after loading.
    s.runFrames(1, play::kStep);
    Gamemanagermain* gm = Gamemanagermain::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->planetwo->activeInHierarchy());
    const Aircraft* flown = gm->planetwo->get<Aircraft>();
    ASSERT_NE(flown, nullptr);
    EXPECT_EQ(flown->model().airframe(), Airframe::transport());
    const Aircraft* trainer = gm->planeone->get<Aircraft>();
    ASSERT_NE(trainer, nullptr);
    // planeone must keep the default airframe, which shows the transport went to planetwo alone.
    EXPECT_EQ(trainer->model().airframe(), Airframe{});
}

}  // namespace
}  // namespace ws
