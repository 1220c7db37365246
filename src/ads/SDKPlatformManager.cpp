/*
 * Creates the single instance on first request, with plain new because std::make_unique cannot
 * reach the private constructor.
 */
#include "ads/SDKPlatformManager.h"

namespace ws {

std::unique_ptr<SDKPlatformManager> SDKPlatformManager::_instance;

SDKPlatformManager& SDKPlatformManager::getInstance() {
    if (!_instance) {
        _instance.reset(new SDKPlatformManager());
    }
    return *_instance;
}

}  // namespace ws
