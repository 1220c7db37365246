#pragma once

#include "engine/core/Behaviour.h"

namespace ws {

// An ad placement on a panel: asks for an interstitial and/or a banner each time the panel opens
// or closes, as its flags say, and logs every opening and closing with the scene and panel names
// so the placements can be read back from the device log. The delayed interstitial waits in real
// time, because the panels it serves (pause, fail) freeze game time.
class InsShow : public Behaviour<InsShow> {
  public:
    static constexpr std::string_view kClassName = "InsShow";

    bool ShowOnEnable = false;
    bool RefreshBanner = false;
    bool IsDelay = false;
    float DelayTime = 0.1f;
    bool ShowOnDisable = false;

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflect<InsShow>& r);

  private:
    void logPlacement();
    void ShowInsert();
    void ShowBanner();
    // Ends with its object: a panel closed before the wait is over asks for nothing.
    Routine DalayIns();
};

}  // namespace ws
