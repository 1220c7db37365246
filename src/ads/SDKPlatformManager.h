#pragma once

#include <memory>

namespace ws {

// The Android host's SDK hook, made on first use and kept for the run. Its initialisation does
// nothing on this build: the ad service brings up the store's SDK itself. Everything runs on the
// main thread, so the lazy creation takes no lock.
class SDKPlatformManager {
  public:
    static SDKPlatformManager& getInstance();

    void SDKInit() {}

  private:
    SDKPlatformManager() = default;

    static std::unique_ptr<SDKPlatformManager> _instance;
};

}  // namespace ws
