/*
 * Checks that getInstance returns the same object on a later call, after SDKInit has run twice on
 * it.
 */
#include <gtest/gtest.h>

#include "ads/SDKPlatformManager.h"

namespace ws {
namespace {

TEST(SDKPlatformManager, EveryCallReturnsTheOneInstance) {
    SDKPlatformManager& first = SDKPlatformManager::getInstance();
    first.SDKInit();
    first.SDKInit();
    EXPECT_EQ(&SDKPlatformManager::getInstance(), &first);
}

}  // namespace
}  // namespace ws
