#pragma once

#include <string_view>
#include <vector>

namespace ws {

// The host application behind the ad service: on Android the Java side that shows videos,
// interstitials, banners, toasts and the store's game centre; on the desktop a simulation. Calls
// go out fire-and-forget. The host never calls back into the game: it keeps what happened until
// the ad service polls it on the main thread once a frame, so a host whose answers arrive on other
// threads only needs to lock its own queue, and no game code ever runs inside a request.
class AdHost {
  public:
    // What the host can report back.
    enum class Report {
        VideoWatched,      // the rewarded video ran to its end
        VideoClosedEarly,  // the player closed it before the end
        VideoUnavailable,  // there was nothing to show
        GameCentreEntered  // the player got into the store's game centre
    };

    virtual ~AdHost() = default;

    virtual void showRewardedVideo() = 0;
    virtual void showInterstitial() = 0;
    virtual void showBanner() = 0;
    virtual void openGameCentre() = 0;
    virtual void showToast(std::string_view utf8) = 0;

    // Everything reported since the previous poll, oldest first. realTimeSinceStart is the
    // unscaled clock of the current frame; hosts that simulate timing run on it.
    virtual std::vector<Report> poll(double realTimeSinceStart) = 0;
};

}  // namespace ws
