/*
 * Checks that a callback tied to a scene component runs the part that needs the component only
 * while it lives, and the independent part in either case. The first test sends such a callback
 * through a rewarded video and frees the component between two updates of the ad service. The
 * other two call the wrapped function directly, once without independent work and once with work
 * that frees the target itself.
 */
#include "engine/ads/Guarded.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ads/AdService.h"
#include "engine/ads/SimulatedAdHost.h"
#include "engine/core/DeviceLog.h"

namespace ws {
namespace {

// Stands in for a component of a scene that may be unloaded before its video ends.
struct Panel : Tracked {
    int rewards = 0;
};

struct Case {
    const char* name;
    bool targetDiesFirst;
    bool replacedBySameKind;  // another object takes over the freed slot before the report
    int expectedIndependentRuns;
    int expectedRewards;
};

TEST(Guarded, CallbackReachesItsTargetOnlyWhileItLives) {
    const Case cases[] = {
        {"target alive", false, false, 1, 1},
        {"target unloaded", true, false, 1, 0},
        {"slot reused", true, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceLog log;
        log.setEcho(false);
        AdService ads(std::make_unique<SimulatedAdHost>(), log);
        auto panel = std::make_unique<Panel>();
        int independentRuns = 0;
        // Copied out of the panel inside the callback, because the panel may be gone when the
        // expectations run.
        int rewards = 0;
        ads.showRewardedVideo(guarded(
                                  Ref<Panel>(panel.get()), [&] { ++independentRuns; },
                                  [&](Panel& p) {
                                      ++p.rewards;
                                      rewards = p.rewards;
                                  }),
                              {});
        ads.update(0.0);
        std::vector<std::unique_ptr<Panel>> successors;
        if (c.targetDiesFirst) {
            panel.reset();
        }
        if (c.replacedBySameKind) {
            // Eight allocations of the same type straight after the free make it likely that one
            // lands on the old address. A check by address alone would then reward a stranger,
            // which the loop over the successors would show.
            for (int i = 0; i < 8; ++i) {
                successors.push_back(std::make_unique<Panel>());
            }
        }
        ads.update(3.0);
        EXPECT_EQ(independentRuns, c.expectedIndependentRuns);
        EXPECT_EQ(rewards, c.expectedRewards);
        for (const auto& successor : successors) {
            EXPECT_EQ(successor->rewards, 0);
        }
    }
}

TEST(Guarded, TargetOnlyFormSkipsADeadTarget) {
    auto panel = std::make_unique<Panel>();
    std::function<void()> reward = guarded(Ref<Panel>(panel.get()), [](Panel& p) { ++p.rewards; });
    reward();
    EXPECT_EQ(panel->rewards, 1);
    panel.reset();
    // Must return without running the lambda, which would write to the freed panel.
    reward();
}

TEST(Guarded, IndependentWorkMayDestroyTheTarget) {
    auto panel = std::make_unique<Panel>();
    bool reached = false;
    std::function<void()> reload = guarded(
        Ref<Panel>(panel.get()), [&] { panel.reset(); }, [&](Panel&) { reached = true; });
    // The independent part runs first and frees the panel, so the target has to be looked up after
    // it. A lookup made beforehand would hand the second lambda a dangling reference.
    reload();
    EXPECT_FALSE(reached);
}

}  // namespace
}  // namespace ws
