/*
 * Checks how the log stores, counts and escapes entries, both in memory and in a file. Counts are
 * asked for with the text as written, while the kept lines, the last line and the file hold the
 * escaped form. The two file tests read the file back while the log still has it open, so they
 * also rely on entries reaching the file without a close.
 */
#include "engine/core/DeviceLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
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

TEST(DeviceLog, KeepsTheLastLinesWhileCountsAndLastStayExact) {
    DeviceLog log;
    log.setEcho(false);
    // Ten distinct texts, each written in one long burst, so most of them left the ring long ago.
    const std::size_t written = DeviceLog::kKeptLines * 5 + 7;
    // Rounding up keeps the index i / burst within 0 to 9 and leaves the last burst short. With
    // 1000 kept lines, for example, written is 5007 and burst is 501, so "burst 9" gets 5007 -
    // 4509 = 498 entries.
    const std::size_t burst = written / 10 + 1;
    for (std::size_t i = 0; i < written; ++i) {
        log.write("burst " + std::to_string(i / burst));
    }
    log.write("Exit");
    EXPECT_EQ(log.lines().size(), DeviceLog::kKeptLines);
    EXPECT_EQ(log.total(), written + 1);
    EXPECT_EQ(log.count("burst 0"), burst) << "counted over the whole run";
    EXPECT_EQ(log.count("Exit"), 1u);
    EXPECT_EQ(log.last(), "Exit");
    EXPECT_EQ(log.count("burst 9"), written - 9 * burst);
}

TEST(DeviceLog, OneEntryIsOneLine) {
    struct Row {
        std::string written;
        std::string logged;
    };
    // The row holding a nul byte passes its length, 22, because a plain literal would end at that
    // byte.
    const Row rows[] = {
        {"damaged: *** in database main ***\nPage 2: btree",
         "damaged: *** in database main ***\\nPage 2: btree"},
        {"a\rb\tc", "a\\rb\\tc"},
        {"C:\\new folder\\n", "C:\\\\new folder\\\\n"},
        {"a literal \\n and a newline \n", "a literal \\\\n and a newline \\n"},
        {std::string("nul\0bell\a esc\x1b[2J del\x7f", 22),
         "nul\\x00bell\\x07 esc\\x1b[2J del\\x7f"},
        {"Ads: toast \"\xe6\x81\xad\xe5\x96\x9c\"", "Ads: toast \"\xe6\x81\xad\xe5\x96\x9c\""},
    };
    const std::string path = ::testing::TempDir() + "device-log-lines.txt";
    // Lines left by an earlier run must not mix with the ones counted below.
    std::remove(path.c_str());
    DeviceLog log;
    log.setEcho(false);
    ASSERT_TRUE(log.openFile(path));
    for (const Row& row : rows) {
        log.write(row.written);
        EXPECT_EQ(log.last(), row.logged);
        EXPECT_EQ(log.count(row.written), 1u) << "a count finds the text as written";
    }
    std::ifstream in(path);
    std::string line;
    std::size_t lines = 0;
    while (std::getline(in, line)) {
        // Stops before rows is indexed past its end, should an entry have spilled onto a second
        // line.
        ASSERT_LT(lines, std::size(rows));
        EXPECT_EQ(line, rows[lines].logged);
        ++lines;
    }
    EXPECT_EQ(lines, std::size(rows));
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
