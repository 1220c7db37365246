#include "engine/core/DeviceLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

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

TEST(DeviceLog, AFileNamedLateStillGetsTheEarlierLines) {
    const std::string path = ::testing::TempDir() + "device-log-test.txt";
    std::remove(path.c_str());
    DeviceLog log;
    log.setEcho(false);
    log.write("before");
    ASSERT_TRUE(log.openFile(path));
    log.write("after");
    std::ifstream in(path);
    std::string a, b;
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_EQ(a, "before");
    EXPECT_EQ(b, "after");
    EXPECT_FALSE(log.openFile("/nonexistent-folder/log.txt"));
}

}  // namespace
}  // namespace ws
