#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/AdHost.h"

namespace ws {

class DeviceLog;

// The one ad service of a run: takes the game's ad requests, decides which of them reach the host
// (ad mode, interstitial spacing, one video at a time) and turns the host's reports into callbacks
// on the main thread during update. The engine owns it for the whole run, so callbacks may outlive
// the scene that asked; see Guarded.h for callbacks that touch scene objects.
class AdService {
  public:
    // What tools show about the traffic. Requests count every call, refused ones included.
    struct Counters {
        int rewardedVideos = 0;
        int interstitials = 0;
        int banners = 0;
        int gameCentreEntries = 0;
        int toasts = 0;
        int refused = 0;
        std::string lastToast;  // the last text handed to the host, the service's own included
    };

    // The log must outlive the service. adMode 0 turns ad features off.
    AdService(std::unique_ptr<AdHost> host, DeviceLog& log, int adMode = 1,
              double minInterstitialSeconds = 30.0);

    // Either callback may be empty. With ad mode 0 the success callback runs before this returns;
    // otherwise exactly one of them runs during a later update.
    void showRewardedVideo(std::function<void()> onSuccess, std::function<void()> onFailure);
    void showInterstitial();
    void showBanner();
    // Only the latest request's callback is kept; it runs on every successful entry reported.
    void enterGameCentre(std::function<void()> onSuccess);
    void toast(std::string_view utf8);

    // Once per frame on the main thread with the unscaled clock, so interstitial spacing and
    // simulated videos go on while the game's time scale is 0.
    void update(double realTimeSinceStart);

    int adMode() const { return adMode_; }
    bool videoShowing() const { return videoShowing_; }
    const Counters& counters() const { return counters_; }
    AdHost& host() { return *host_; }

  private:
    void deliver(AdHost::Report report);
    void finishVideo(bool watched, std::string_view toastText, std::string_view logLine);
    void refuse(std::string_view logLine);
    void hostToast(std::string_view utf8);

    std::unique_ptr<AdHost> host_;
    DeviceLog& log_;
    int adMode_;
    double minInterstitialSeconds_;
    // Requests between two updates count as made at the earlier one: the service has no clock of
    // its own, and spacing only needs one consistent clock.
    double now_ = 0.0;
    std::optional<double> lastInterstitialAt_;
    bool videoShowing_ = false;
    std::function<void()> videoSuccess_;
    std::function<void()> videoFailure_;
    std::function<void()> gameCentreSuccess_;
    Counters counters_;
};

}  // namespace ws
