/*
 * Checks when a panel carrying InsShow asks for interstitials and banners as it opens, waits and
 * closes. Placement builds a session with one panel and a second scene, and the tests then toggle
 * the panel or change scene and read the request counts. The timing rests on the 0.25 s delay
 * still running after one kStep frame and being over after two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/InsShow.h"
#include "engine/core/DeviceLog.h"
#include "support/Stage.h"

namespace ws {
namespace {

using stage::banners;
using stage::interstitials;
using stage::kStep;

// The case table fills this by position, so {true, false, true, false} means show on enable, with
// the delay.
struct Flags {
    bool showOnEnable = false;
    bool refreshBanner = false;
    bool isDelay = false;
    bool showOnDisable = false;
};

// A panel carrying the placement, hidden until the test opens it; and a scene to leave to.
struct Placement {
    explicit Placement(Flags f, bool startsActive = false) {
        s.engine().catalogue().add("other", [](Scene& scene) { scene.create("nothing"); });
        stage::open(s, [=, this](Scene& scene) {
            panel = &scene.create("levelfailpanel");
            auto& ins = panel->add<InsShow>();
            ins.ShowOnEnable = f.showOnEnable;
            ins.RefreshBanner = f.refreshBanner;
            ins.IsDelay = f.isDelay;
            ins.DelayTime = 0.25f;
            ins.ShowOnDisable = f.showOnDisable;
            // Done after the flags are set, so the component has its settings before the panel's
            // state is decided.
            panel->setActive(startsActive);
        });
        // Lets a panel that is open at load make its requests before the test body looks.
        s.runFrames(1, kStep);
    }
    // Opening and closing each write one such line, so a full visit brings the count to 2.
    std::size_t logged() { return s.engine().log().count("test    levelfailpanel"); }

    GameSession s{stage::options()};
    SceneObject* panel = nullptr;
};

TEST(InsShow, ShowsItsFiveFlagsAndNoHandlerToBindAButtonTo) {
    const ClassInfo& info = InsShow::info();
    std::vector<std::string> fields;
    for (const FieldInfo& f : info.fields) {
        fields.push_back(f.name);
    }
    // The comparison covers order as well as names, so moving a reflected field fails here too.
    EXPECT_EQ(fields, (std::vector<std::string>{"ShowOnEnable", "RefreshBanner", "IsDelay",
                                                "DelayTime", "ShowOnDisable"}));
    // Its requests are its own business, made only as its object shows or hides.
    EXPECT_TRUE(info.handlers.empty());
}

TEST(InsShow, EachFlagAsksForItsRequestAtItsMoment) {
    struct Case {
        const char* name;
        Flags flags;
        int interstitialsAtOnce, bannersAtOnce;
        int interstitialsAfterDelay;
        int interstitialsAfterClosing;
    };
    // The counts are running totals. In the last row the banner comes at once, the interstitial
    // goes from 0 to 1 when the delay ends, and closing brings it to 2.
    const Case cases[] = {
        {"all clear", {}, 0, 0, 0, 0},
        {"on enable", {true, false, false, false}, 1, 0, 1, 1},
        {"on enable, delayed", {true, false, true, false}, 0, 0, 1, 1},
        {"banner alone", {false, true, false, false}, 0, 1, 0, 0},
        {"banner with a delayed interstitial", {true, true, true, false}, 0, 1, 1, 1},
        {"delay without on enable", {false, false, true, false}, 0, 0, 0, 0},
        {"on disable", {false, false, false, true}, 0, 0, 0, 1},
        {"every flag", {true, true, true, true}, 0, 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each case, so the counts start from zero.
        Placement p(c.flags);
        EXPECT_EQ(p.logged(), 0u);
        p.panel->setActive(true);
        EXPECT_EQ(p.logged(), 1u);
        EXPECT_EQ(interstitials(p.s), c.interstitialsAtOnce);
        EXPECT_EQ(banners(p.s), c.bannersAtOnce);
        p.s.runFrames(1, kStep);
        EXPECT_EQ(interstitials(p.s), c.interstitialsAtOnce);
        p.s.runFrames(1, kStep);
        EXPECT_EQ(interstitials(p.s), c.interstitialsAfterDelay);
        p.panel->setActive(false);
        EXPECT_EQ(p.logged(), 2u);
        EXPECT_EQ(interstitials(p.s), c.interstitialsAfterClosing);
        EXPECT_EQ(banners(p.s), c.bannersAtOnce);
    }
}

TEST(InsShow, TheDelayRunsInRealTimeWhileGameTimeIsFrozen) {
    Placement p({true, false, true, false});
    // Frozen before the panel opens, so no game time passes during the wait and only real time can
    // end it.
    p.s.engine().clock().setTimeScale(0.0f);
    p.panel->setActive(true);
    p.s.runFrames(1, kStep);
    EXPECT_EQ(interstitials(p.s), 0);
    p.s.runFrames(1, kStep);
    EXPECT_EQ(interstitials(p.s), 1);
}

TEST(InsShow, ClosingBeforeTheDelayEndsDropsThatOpeningsRequest) {
    Placement p({true, false, true, false});
    p.panel->setActive(true);
    p.s.runFrames(1, kStep);
    p.panel->setActive(false);
    // The request would have been due one frame after the closing, so 0 after ten frames means it
    // was dropped, not late.
    p.s.runFrames(10, kStep);
    EXPECT_EQ(interstitials(p.s), 0);
    // A later opening waits afresh.
    p.panel->setActive(true);
    // The first opening had already used one frame of its wait. If that carried over, the request
    // would come on this frame instead of the next.
    p.s.runFrames(1, kStep);
    EXPECT_EQ(interstitials(p.s), 0);
    p.s.runFrames(1, kStep);
    EXPECT_EQ(interstitials(p.s), 1);
}

TEST(InsShow, APanelOpenAtLoadAsksAsTheSceneStartsAndClosesWithItsScene) {
    Placement p({true, false, false, true}, true);
    EXPECT_EQ(p.logged(), 1u);
    EXPECT_EQ(interstitials(p.s), 1);
    p.s.engine().loadScene("other", LoadMode::Blocking);
    p.s.runFrames(1, kStep);
    ASSERT_EQ(p.s.engine().sceneName(), "other");
    // Logged under the scene being left.
    EXPECT_EQ(p.logged(), 2u);
    // One request from opening and one from closing, because leaving the scene disables the panel
    // and ShowOnDisable is set.
    EXPECT_EQ(interstitials(p.s), 2);
}

}  // namespace
}  // namespace ws
