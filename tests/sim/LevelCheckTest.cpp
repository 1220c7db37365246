#include "sim/levelcheck/LevelCheck.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shared/LevelNumber.h"

namespace ws::sim {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The levels fly side by side; the table must still read in level order, each row as the same
// level checked on its own gives, and a level that fails the check must fail the run.
TEST(LevelCheck, RowsOfLevelsFlownSideBySideComeInLevelOrderAsEachAloneGives) {
    struct Case {
        const char* name;
        float minimumSpare;
        int exitStatus;
    };
    const Case cases[] = {
        {"every level passes", 15.0f, LevelCheck::kAllFlown},
        {"no level has the time to spare asked for", 1000.0f, LevelCheck::kSomeFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelCheckOptions options;
        options.minimumSpare = c.minimumSpare;
        std::ostringstream out, err;
        EXPECT_EQ(LevelCheck::run(options, out, err), c.exitStatus);
        const std::vector<std::string> lines = linesOf(out.str());
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(levels::kCount) + 2) << out.str();
        EXPECT_EQ(lines.front(), LevelCheck::header());
        for (int level = levels::kFirst; level <= levels::kLast; ++level) {
            EXPECT_EQ(lines[static_cast<std::size_t>(level)].substr(0, 5),
                      (level < 10 ? "    " : "   ") + std::to_string(level));
        }
        // One level on its own, here, the other way a level can be checked.
        if (c.exitStatus == LevelCheck::kAllFlown) {
            EXPECT_EQ(lines[7] + "\n", LevelCheck::check(7, options).out);
        }
        const std::string failed = c.exitStatus == LevelCheck::kAllFlown ? "0 failed" : "20 failed";
        EXPECT_NE(lines.back().find("levels: 20 flown, " + failed + " the check"),
                  std::string::npos)
            << lines.back();
        EXPECT_EQ(err.str(), "");
    }
}

}  // namespace
}  // namespace ws::sim
