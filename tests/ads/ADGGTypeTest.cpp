/*
 * Checks that an object carrying ADGGType hides itself soon after being shown in ad mode 0 and
 * stays visible in modes 1 and 2. Each test opens a one-object scene through Badge and steps it
 * frame by frame.
 */
#include <gtest/gtest.h>

#include "ads/ADGGType.h"
#include "support/Stage.h"

namespace ws {
namespace {

// At sixtieth-second frames the 0.01 s check falls due in the frame after the badge shows.
constexpr double kFrame = 1.0 / 60.0;

struct Badge {
    explicit Badge(int adMode) : s(stage::options(adMode)) {
        stage::open(s, [this](Scene& scene) {
            badge = &scene.create("badge");
            badge->add<ADGGType>();
        });
    }
    GameSession s;
    SceneObject* badge = nullptr;
};

TEST(ADGGType, HidesItsObjectShortlyAfterEachShowingOnlyWithAdsOff) {
    struct Case {
        int adMode;
        bool visibleAfterCheck;
    };
    const Case cases[] = {{0, false}, {1, true}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adMode);
        Badge b(c.adMode);
        for (int showing = 0; showing < 2; ++showing) {
            SCOPED_TRACE(showing);
            EXPECT_TRUE(b.badge->activeSelf());
            b.s.runFrames(1, kFrame);
            EXPECT_EQ(b.badge->activeSelf(), c.visibleAfterCheck);
            // Half a second more, to show that the first result holds.
            b.s.runFrames(30, kFrame);
            EXPECT_EQ(b.badge->activeSelf(), c.visibleAfterCheck);
            // Shows the object again for the second pass, which proves that the check is repeated
            // for a new showing.
            b.badge->setActive(true);
        }
    }
}

TEST(ADGGType, TheCheckWaitsForGameTimeToRun) {
    Badge b(0);
    b.s.engine().clock().setTimeScale(0.0f);
    // A full second of frames, far beyond 0.01 s, yet none of it counts while the time scale is
    // zero.
    b.s.runFrames(60, kFrame);
    EXPECT_TRUE(b.badge->activeSelf());
    b.s.engine().clock().setTimeScale(1.0f);
    b.s.runFrames(1, kFrame);
    EXPECT_FALSE(b.badge->activeSelf());
}

}  // namespace
}  // namespace ws
