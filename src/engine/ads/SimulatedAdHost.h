#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AdHost.h"

namespace ws {

// The host of the desktop build, the scenario runner and tests: no network and no real ads, but
// the same timing the game meets on a phone. Video outcomes are scripted, videos and interstitials
// last a set real time on the service's update clock, and every request is recorded. A front end
// can ask what is showing to draw it, and close a video as the player would.
class SimulatedAdHost final : public AdHost {
  public:
    enum class VideoOutcome { Watched, ClosedEarly, Unavailable };

    // Requests received, in counts per kind.
    struct Requests {
        int videos = 0;
        int interstitials = 0;
        int banners = 0;
        int gameCentre = 0;
    };

    // Applies to every later video until changed. A video scripted to close early runs its full
    // time and then reports that it was closed, as a player who gave up at the last second.
    void setVideoOutcome(VideoOutcome outcome) { outcome_ = outcome; }
    void setVideoSeconds(double seconds) { videoSeconds_ = seconds; }
    void setInterstitialSeconds(double seconds) { interstitialSeconds_ = seconds; }

    // The player got into the game centre; reported at the next poll.
    void reportGameCentreEntry();
    // The player closed the showing video; reported at the next poll. Nothing when none shows.
    void closeVideo();

    // Seconds of the showing video still to run, or nothing when no video shows.
    std::optional<double> videoRemainingSeconds() const;
    bool interstitialShowing() const { return interstitial_.has_value(); }
    bool bannerShowing() const { return banner_; }

    const Requests& requests() const { return requests_; }
    const std::vector<std::string>& toasts() const { return toasts_; }

    void showRewardedVideo() override;
    void showInterstitial() override;
    void showBanner() override;
    void openGameCentre() override;
    void showToast(std::string_view utf8) override;
    std::vector<Report> poll(double realTimeSinceStart) override;

  private:
    // Something on screen for a while. Its clock starts at the poll that ends the frame it was
    // asked for in, which is the real time of that frame.
    struct Timed {
        double seconds = 0.0;
        std::optional<double> startedAt;
        bool over(double now);
        double remaining(double now) const;
    };

    VideoOutcome outcome_ = VideoOutcome::Watched;
    double videoSeconds_ = 3.0;
    double interstitialSeconds_ = 2.0;
    double now_ = 0.0;
    std::optional<Timed> video_;
    VideoOutcome videoOutcome_ = VideoOutcome::Watched;
    std::optional<Timed> interstitial_;
    bool banner_ = false;
    std::vector<Report> queued_;
    Requests requests_;
    std::vector<std::string> toasts_;
};

}  // namespace ws
