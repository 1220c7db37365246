#include "engine/core/DeviceLog.h"

#include <gtest/gtest.h>

namespace ws {
namespace {

TEST(DeviceLog, KeepsLinesAndCountsExactMatches) {
    DeviceLog log;
    log.setEcho(false);
    log.write("Exit");
    log.write("Exit ");
    log.write("Exit");
    EXPECT_EQ(log.count("Exit"), 2u);
    EXPECT_EQ(log.last(), "Exit");
    EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace
}  // namespace ws
