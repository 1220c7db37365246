/*
 * Drives AdService over a simulated host with the clock passed in by hand: update takes an
 * absolute real time in seconds, not a step. With ads on, requests go to the host and their
 * outcomes reach the callbacks during a later update. In ad mode 0 a rewarded video succeeds
 * inside the request, while interstitials and banners are refused. The tests compare the host's
 * request counts, which show what got through, with the service's own counters, which include
 * refused requests.
 */
#include "engine/ads/AdService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/SimulatedAdHost.h"
#include "engine/core/DeviceLog.h"

namespace ws {
namespace {

using Outcome = SimulatedAdHost::VideoOutcome;

// Hands back the log it was given, so that Rig can silence it within its initialiser list, before
// the service is built on it.
DeviceLog& quiet(DeviceLog& log) {
    log.setEcho(false);
    return log;
}

// A service on a simulated host, with the host still reachable for scripting.
struct Rig {
    // The service owns the host. The downcast holds because the object passed in just before is a
    // SimulatedAdHost.
    explicit Rig(int adMode = 1, double minInterstitialSeconds = 30.0)
        : ads(std::make_unique<SimulatedAdHost>(), quiet(log), adMode, minInterstitialSeconds),
          host(static_cast<SimulatedAdHost&>(ads.host())) {}
    // The order of these members matters, as they are initialised from top to bottom: the service
    // needs the log, and host is read out of the service.
    DeviceLog log;
    AdService ads;
    SimulatedAdHost& host;
};

TEST(AdService, AdModeZeroGrantsAtOnceAndRefusesAds) {
    Rig rig(0);
    int successes = 0;
    int failures = 0;
    rig.ads.showRewardedVideo([&] { ++successes; }, [&] { ++failures; });
    EXPECT_EQ(successes, 1) << "must run inside the request";
    rig.ads.showInterstitial();
    rig.ads.showBanner();
    // A late update, to show that the success granted inside the request isn't reported a second
    // time.
    rig.ads.update(100.0);

    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(rig.host.requests().videos, 0);
    EXPECT_EQ(rig.host.requests().interstitials, 0);
    EXPECT_EQ(rig.host.requests().banners, 0);
    EXPECT_FALSE(rig.host.bannerShowing());
    // The interstitial and the banner. The video was granted, so it doesn't count as refused.
    EXPECT_EQ(rig.ads.counters().refused, 2);
    EXPECT_EQ(rig.ads.adMode(), 0);
}

TEST(AdService, AdModeZeroStillReachesTheGameCentreAndToasts) {
    Rig rig(0);
    int entries = 0;
    rig.ads.enterGameCentre([&] { ++entries; });
    rig.ads.toast("恭喜获得奖励");
    rig.host.reportGameCentreEntry();
    rig.ads.update(1.0);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(rig.host.requests().gameCentre, 1);
    EXPECT_EQ(rig.host.toasts(), std::vector<std::string>{"恭喜获得奖励"});
    EXPECT_EQ(rig.ads.counters().lastToast, "恭喜获得奖励");
}

struct VideoCase {
    const char* name;
    Outcome outcome;
    bool closedByPlayer;   // the front end closes it after the first frame
    double reportedAfter;  // real seconds from the requesting frame to the report
    bool success;
    const char* toast;
};

TEST(AdService, VideoOutcomesArriveAsLaterEvents) {
    // A simulated video reports 3 s after its clock starts, whether watched or closed early. The
    // player's own close overrides the scripted outcome: that row is set to Watched and still
    // fails.
    const VideoCase cases[] = {
        {"watched", Outcome::Watched, false, 3.0, true, "Reward granted"},
        {"closed early", Outcome::ClosedEarly, false, 3.0, false,
         "Video closed before the end — no reward"},
        {"closed by player", Outcome::Watched, true, 0.5, false,
         "Video closed before the end — no reward"},
        {"unavailable", Outcome::Unavailable, false, 0.0, false, "No video available right now"},
    };
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.host.setVideoOutcome(c.outcome);
        // Starts away from zero, so a video timed from zero instead of from its request would be
        // caught.
        rig.ads.update(10.0);
        int successes = 0;
        int failures = 0;
        rig.ads.showRewardedVideo([&] { ++successes; }, [&] { ++failures; });
        EXPECT_EQ(successes + failures, 0) << "no outcome inside the request";

        // The frame of the request ends; its real time starts the video's clock.
        rig.ads.update(10.0);
        // The close comes after the update at 10.4 and is reported by the one at 10.5.
        if (c.closedByPlayer) {
            rig.ads.update(10.4);
            EXPECT_EQ(successes + failures, 0);
            rig.host.closeVideo();
            EXPECT_EQ(successes + failures, 0) << "closing reports at the next update";
        } else if (c.reportedAfter > 0.0) {
            // For a 3 s video this is 12.9, which leaves 0.1 s to run.
            rig.ads.update(10.0 + c.reportedAfter - 0.1);
            EXPECT_EQ(successes + failures, 0) << "reported before the video ended";
            ASSERT_TRUE(rig.host.videoRemainingSeconds().has_value());
            EXPECT_NEAR(*rig.host.videoRemainingSeconds(), 0.1, 1e-9);
        }
        // For the unavailable video this repeats time 10.0, so its failure must arrive without the
        // clock moving on.
        rig.ads.update(10.0 + c.reportedAfter);
        EXPECT_EQ(successes, c.success ? 1 : 0);
        EXPECT_EQ(failures, c.success ? 0 : 1);
        EXPECT_EQ(rig.ads.counters().lastToast, c.toast);
        EXPECT_FALSE(rig.ads.videoShowing());
        EXPECT_FALSE(rig.host.videoRemainingSeconds().has_value());

        rig.ads.update(100.0);
        EXPECT_EQ(successes + failures, 1) << "one outcome per video";
    }
}

TEST(AdService, MissingCallbacksAreSkipped) {
    const Outcome outcomes[] = {Outcome::Watched, Outcome::ClosedEarly, Outcome::Unavailable};
    for (Outcome outcome : outcomes) {
        Rig rig;
        rig.host.setVideoOutcome(outcome);
        // Calling an empty std::function throws, so the service has to test both callbacks before
        // use.
        rig.ads.showRewardedVideo({}, {});
        rig.ads.update(0.0);
        rig.ads.update(5.0);
        EXPECT_FALSE(rig.ads.videoShowing());
    }
    Rig modeZero(0);
    // This mode runs the success callback inside the request, a separate path that needs the same
    // test for an empty callback.
    modeZero.ads.showRewardedVideo({}, {});
}

TEST(AdService, SecondVideoWhileOneShowsIsRefused) {
    Rig rig;
    int first = 0;
    int second = 0;
    rig.ads.showRewardedVideo([&] { ++first; }, {});
    rig.ads.update(0.0);
    // Both callbacks add to the same count, so a zero later shows that a refused request runs
    // neither.
    rig.ads.showRewardedVideo([&] { ++second; }, [&] { ++second; });
    EXPECT_EQ(rig.ads.counters().refused, 1);
    EXPECT_EQ(rig.log.count("Ads: rewarded video refused, one is already showing"), 1u);
    rig.ads.update(3.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(rig.host.requests().videos, 1);
    // The service counts the refused request as well, while the host saw just one.
    EXPECT_EQ(rig.ads.counters().rewardedVideos, 2);
}

TEST(AdService, SuccessCallbackMayAskForTheNextVideo) {
    Rig rig;
    int successes = 0;
    // Named and captured by reference so that it can pass itself on. The check on successes stops
    // it after one repeat.
    std::function<void()> again = [&] {
        ++successes;
        if (successes == 1) {
            rig.ads.showRewardedVideo(again, {});
        }
    };
    rig.ads.showRewardedVideo(again, {});
    rig.ads.update(0.0);
    rig.ads.update(3.0);
    EXPECT_EQ(successes, 1) << "the new video must not finish inside the old one's callback";
    // No refusal means that the finished video had stopped counting as showing before its callback
    // ran.
    EXPECT_EQ(rig.ads.counters().refused, 0);
    EXPECT_TRUE(rig.ads.videoShowing());
    // Asked for after this frame's poll, so its clock starts with the next frame.
    rig.ads.update(3.5);
    // The second clock started at 3.5, so the video ends at 6.5 and is still running here.
    rig.ads.update(6.25);
    EXPECT_EQ(successes, 1);
    rig.ads.update(6.5);
    EXPECT_EQ(successes, 2);
}

TEST(AdService, InterstitialsAreSpacedByRealTime) {
    struct Step {
        double time;
        bool shown;
    };
    // The last shown one counts, not the last refused one.
    const Step steps[] = {{0.0, true},   {0.0, false},  {29.9, false}, {30.0, true},
                          {45.0, false}, {59.9, false}, {60.0, true},  {200.0, true}};
    // The first request goes through at time 0.0, so the spacing applies only after something has
    // been shown. A gap of exactly 30 s is enough.
    Rig rig;
    int shown = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.time);
        rig.ads.update(step.time);
        rig.ads.showInterstitial();
        shown += step.shown ? 1 : 0;
        EXPECT_EQ(rig.host.requests().interstitials, shown);
    }
    // All eight requests are counted. Those at 0.0 (the second), 29.9, 45.0 and 59.9 are refused,
    // and the other four reach the host.
    EXPECT_EQ(rig.ads.counters().interstitials, 8);
    EXPECT_EQ(rig.ads.counters().refused, 4);
}

TEST(AdService, SimulatedInterstitialClosesItselfAndBannerStays) {
    // A spacing of zero, so the limit between interstitials plays no part here.
    Rig rig(1, 0.0);
    rig.host.setInterstitialSeconds(2.0);
    rig.ads.update(5.0);
    rig.ads.showInterstitial();
    rig.ads.showBanner();
    EXPECT_TRUE(rig.host.interstitialShowing());
    // The same time again: this update starts the interstitial's clock at 5.0, so its 2 s end at
    // 7.0 and it is still up at 6.9.
    rig.ads.update(5.0);
    rig.ads.update(6.9);
    EXPECT_TRUE(rig.host.interstitialShowing());
    rig.ads.update(7.0);
    EXPECT_FALSE(rig.host.interstitialShowing());
    EXPECT_TRUE(rig.host.bannerShowing());
}

TEST(AdService, EveryGameCentreReportRunsTheLatestCallback) {
    Rig rig;
    int older = 0;
    int latest = 0;
    rig.ads.enterGameCentre([&] { ++older; });
    // Replaces the first callback, though both requests still go to the host.
    rig.ads.enterGameCentre([&] { ++latest; });
    rig.host.reportGameCentreEntry();
    EXPECT_EQ(latest, 0) << "reports wait for the update";
    rig.ads.update(1.0);
    rig.host.reportGameCentreEntry();
    rig.host.reportGameCentreEntry();
    // Two reports queued between updates are both delivered, which with the earlier one makes 3.
    rig.ads.update(2.0);
    EXPECT_EQ(older, 0);
    EXPECT_EQ(latest, 3);
    EXPECT_EQ(rig.host.requests().gameCentre, 2);
}

TEST(AdService, GameCentreCallbackMayReplaceItself) {
    Rig rig;
    std::vector<std::string> calls;
    auto tail = std::make_shared<std::string>("first, with state that must survive its own call");
    rig.ads.enterGameCentre([&rig, &calls, tail] {
        // Replaces the stored callback while it is running. If the service ran the stored one in
        // place, this would destroy the captures that the next line reads.
        rig.ads.enterGameCentre([&calls] { calls.push_back("second"); });
        calls.push_back(*tail);
    });
    // From here the callback holds the only reference to the string, so an early release would
    // show up in the test.
    tail.reset();
    rig.host.reportGameCentreEntry();
    rig.host.reportGameCentreEntry();
    // One update handles both reports in turn: the first runs the original callback and the second
    // runs its replacement.
    rig.ads.update(1.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"first, with state that must survive its own call",
                                               "second"}));
}

TEST(AdService, GameCentreReportWithoutRequestDoesNothing) {
    Rig rig;
    rig.host.reportGameCentreEntry();
    rig.ads.update(1.0);
    // With no callback to run, the report is still logged.
    EXPECT_EQ(rig.log.last(), "Ads: game centre entry succeeded");
}

}  // namespace
}  // namespace ws
