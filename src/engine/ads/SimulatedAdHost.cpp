/*
 * Simulates ads on a clock that advances only in poll. Requests just change state or queue a
 * report; poll ends whatever has run its time and hands over the queue, leaving it empty. Closing
 * a video or reporting a game centre entry uses the same queue.
 */
#include "engine/ads/SimulatedAdHost.h"

#include <algorithm>
#include <utility>

namespace ws {

// The first call starts the clock, so this is more than a query: 3 seconds first polled at 10 are
// over at 13.
bool SimulatedAdHost::Timed::over(double now) {
    if (!startedAt) {
        startedAt = now;
    }
    return now - *startedAt >= seconds;
}

double SimulatedAdHost::Timed::remaining(double now) const {
    return startedAt ? std::max(0.0, *startedAt + seconds - now) : seconds;
}

void SimulatedAdHost::reportGameCentreEntry() {
    queued_.push_back(Report::GameCentreEntered);
}

void SimulatedAdHost::closeVideo() {
    if (!video_) {
        return;
    }
    // Removed here so that poll cannot report the same video a second time.
    video_.reset();
    queued_.push_back(Report::VideoClosedEarly);
}

std::optional<double> SimulatedAdHost::videoRemainingSeconds() const {
    if (!video_) {
        return std::nullopt;
    }
    return video_->remaining(now_);
}

void SimulatedAdHost::showRewardedVideo() {
    ++requests_.videos;
    if (outcome_ == VideoOutcome::Unavailable) {
        queued_.push_back(Report::VideoUnavailable);
        return;
    }
    // A new video replaces one still showing, as a phone's ad view would.
    video_ = Timed{videoSeconds_, std::nullopt};
    // Kept per video, so a later setVideoOutcome does not alter the one showing.
    videoOutcome_ = outcome_;
}

void SimulatedAdHost::showInterstitial() {
    ++requests_.interstitials;
    interstitial_ = Timed{interstitialSeconds_, std::nullopt};
}

void SimulatedAdHost::showBanner() {
    ++requests_.banners;
    banner_ = true;
}

void SimulatedAdHost::openGameCentre() {
    ++requests_.gameCentre;
}

void SimulatedAdHost::showToast(std::string_view utf8) {
    toasts_.emplace_back(utf8);
}

std::vector<AdHost::Report> SimulatedAdHost::poll(double realTimeSinceStart) {
    now_ = realTimeSinceStart;
    if (interstitial_ && interstitial_->over(now_)) {
        interstitial_.reset();
    }
    if (video_ && video_->over(now_)) {
        video_.reset();
        queued_.push_back(videoOutcome_ == VideoOutcome::Watched ? Report::VideoWatched
                                                                 : Report::VideoClosedEarly);
    }
    return std::exchange(queued_, {});
}

}  // namespace ws
