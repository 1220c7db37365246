/*
 * Filters the game's ad requests before they reach the host and turns the host's polled reports
 * into callbacks. A request is counted and logged first, then refused, answered on the spot or
 * passed on. update sets the clock that interstitial spacing reads, then hands the reports to
 * deliver, where the three video outcomes meet in finishVideo. The flag videoShowing_ ties the two
 * halves together: a request sets it, and a report counts only while it is set.
 */
#include "engine/ads/AdService.h"

#include <cstdio>
#include <utility>

#include "engine/core/DeviceLog.h"

namespace ws {

namespace {

constexpr std::string_view kRewardToast = "Reward granted";
constexpr std::string_view kUnavailableToast = "No video available right now";
constexpr std::string_view kClosedEarlyToast = "Video closed before the end — no reward";

// Rounds to one decimal, so a gap of 29.96 s reads as 30.0 in a refusal although the comparison
// used the exact value.
std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

AdService::AdService(std::unique_ptr<AdHost> host, DeviceLog& log, int adMode,
                     double minInterstitialSeconds)
    : host_(std::move(host)),
      log_(log),
      adMode_(adMode),
      minInterstitialSeconds_(minInterstitialSeconds) {
    log_.write("Ads: started with ad mode " + std::to_string(adMode_) + ", interstitials " +
               seconds(minInterstitialSeconds_) + " s apart");
}

void AdService::showRewardedVideo(std::function<void()> onSuccess,
                                  std::function<void()> onFailure) {
    ++counters_.rewardedVideos;
    log_.write("Ads: rewarded video requested");
    // Neither callback of the refused request runs. Returning before the assignments below keeps
    // the callbacks of the video already showing.
    if (videoShowing_) {
        refuse("Ads: rewarded video refused, one is already showing");
        return;
    }
    if (adMode_ == 0) {
        log_.write("Ads: ad mode 0, reward granted without a video");
        if (onSuccess) {
            onSuccess();
        }
        return;
    }
    videoShowing_ = true;
    videoSuccess_ = std::move(onSuccess);
    videoFailure_ = std::move(onFailure);
    host_->showRewardedVideo();
}

void AdService::showInterstitial() {
    ++counters_.interstitials;
    log_.write("Ads: interstitial requested");
    if (adMode_ == 0) {
        refuse("Ads: interstitial refused, ad mode 0");
        return;
    }
    // The first interstitial never waits. With 30 s spacing and one shown at 100, a request at 129
    // is refused and one at 130 passes. A refusal leaves lastInterstitialAt_ alone, so repeated
    // requests do not lengthen the wait.
    if (lastInterstitialAt_ && now_ - *lastInterstitialAt_ < minInterstitialSeconds_) {
        refuse("Ads: interstitial refused, only " + seconds(now_ - *lastInterstitialAt_) +
               " s since the last one");
        return;
    }
    lastInterstitialAt_ = now_;
    host_->showInterstitial();
}

void AdService::showBanner() {
    ++counters_.banners;
    log_.write("Ads: banner requested");
    if (adMode_ == 0) {
        refuse("Ads: banner refused, ad mode 0");
        return;
    }
    host_->showBanner();
}

// Ad mode is not checked here, so an entry request reaches the host even with ad mode 0.
void AdService::enterGameCentre(std::function<void()> onSuccess) {
    ++counters_.gameCentreEntries;
    log_.write("Ads: game centre entry requested");
    gameCentreSuccess_ = std::move(onSuccess);
    host_->openGameCentre();
}

void AdService::toast(std::string_view utf8) {
    ++counters_.toasts;
    log_.write("Ads: toast \"" + std::string(utf8) + "\"");
    hostToast(utf8);
}

void AdService::update(double realTimeSinceStart) {
    // Set before the reports go out, so an interstitial requested from a callback is spaced by
    // this frame's time.
    now_ = realTimeSinceStart;
    // Taken before any callback runs: reports caused by a callback's own requests wait for the
    // next frame instead of being delivered inside it.
    for (AdHost::Report report : host_->poll(realTimeSinceStart)) {
        deliver(report);
    }
}

void AdService::deliver(AdHost::Report report) {
    switch (report) {
        case AdHost::Report::VideoWatched:
            finishVideo(true, kRewardToast, "Ads: rewarded video watched, reward granted");
            break;
        case AdHost::Report::VideoClosedEarly:
            finishVideo(false, kClosedEarlyToast, "Ads: rewarded video closed early, no reward");
            break;
        case AdHost::Report::VideoUnavailable:
            finishVideo(false, kUnavailableToast, "Ads: no rewarded video available");
            break;
        case AdHost::Report::GameCentreEntered: {
            log_.write("Ads: game centre entry succeeded");
            // A copy, because the callback may replace the stored one while it runs.
            std::function<void()> callback = gameCentreSuccess_;
            if (callback) {
                callback();
            }
            break;
        }
    }
}

void AdService::finishVideo(bool watched, std::string_view toastText, std::string_view logLine) {
    // Drops a repeated report without toast or callback, unless the first one's callback has
    // already requested another video.
    if (!videoShowing_) {
        log_.write("Ads: video report ignored, no video was requested");
        return;
    }
    log_.write(logLine);
    hostToast(toastText);
    // Cleared before the callback runs, so the callback may ask for the next video.
    videoShowing_ = false;
    // The chosen callback moves to a local and both members are emptied before it runs, because it
    // may call showRewardedVideo, whose new callbacks would be lost if the clearing came
    // afterwards.
    std::function<void()> callback = std::move(watched ? videoSuccess_ : videoFailure_);
    videoSuccess_ = nullptr;
    videoFailure_ = nullptr;
    if (callback) {
        callback();
    }
}

void AdService::refuse(std::string_view logLine) {
    ++counters_.refused;
    log_.write(logLine);
}

// Used for the service's own messages too, which therefore change lastToast but not the toasts
// count.
void AdService::hostToast(std::string_view utf8) {
    counters_.lastToast = utf8;
    host_->showToast(utf8);
}

}  // namespace ws
