/*
 * Checks how SimOptions::parse turns an argument list into options: named values, defaults for
 * what is absent, and a std::invalid_argument with a telling message for a bad list.
 */
#include "sim/SimOptions.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ws::sim {
namespace {

TEST(SimOptions, ReadsTheCommandLine) {
    const SimOptions o = SimOptions::parse(
        {"--prefs", "p.db", "--ad-mode", "0", "--date", "2024-03-05", "--dt", "0.05",
         "--load-frames", "3", "--scene", "Mainmenu", "--log", "l.txt", "--quiet", "flow.scn"});
    EXPECT_EQ(o.prefsPath, "p.db");
    EXPECT_EQ(o.adMode, 0);
    ASSERT_TRUE(o.date);
    EXPECT_EQ(static_cast<unsigned>(o.date->day()), 5u);
    EXPECT_DOUBLE_EQ(o.frameSeconds, 0.05);
    EXPECT_EQ(o.loadFrames, 3);
    EXPECT_EQ(o.scene, "Mainmenu");
    EXPECT_EQ(o.logPath, "l.txt");
    EXPECT_TRUE(o.quiet);
    EXPECT_EQ(o.script, "flow.scn");
    // An empty list gives the defaults, with - as the script. The lone dash passed below must be
    // taken as a script name, not as an unknown option.
    const SimOptions d = SimOptions::parse({});
    EXPECT_EQ(d.script, "-");
    EXPECT_EQ(d.adMode, 1);
    EXPECT_FALSE(d.prefsPath);
    EXPECT_EQ(SimOptions::parse({"-"}).script, "-");
}

TEST(SimOptions, NamesTheBadOption) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // nan needs its own row because ordered comparisons with NaN are false, so a plain test for
    // values at or below 0 would let it through. Month 13 has the right shape but is no date.
    const Case cases[] = {
        {{"--fast"}, "unknown option --fast"},
        {{"--prefs"}, "--prefs needs a value"},
        {{"--ad-mode", "one"}, "--ad-mode: \"one\" is not a number"},
        {{"--date", "2024-13-01"}, "--date: \"2024-13-01\" is not a date"},
        {{"--dt", "0"}, "--dt must be above 0"},
        {{"--dt", "nan"}, "--dt"},
        {{"--load-frames", "-1"}, "must not be negative"},
        {{"a.scn", "b.scn"}, "more than one script"},
    };
    for (const Case& c : cases) {
        try {
            SimOptions::parse(c.args);
            ADD_FAILURE() << "no error for " << c.args[0];
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.args[0] << " gave: " << e.what();
        }
    }
}

}  // namespace
}  // namespace ws::sim
