/*
 * Exercises the text preference store on real files in a temporary folder. Where it matters that a
 * value reached the disk, the test reads it through another store opened on the same path, so a
 * value held only in memory cannot pass. Damaged files, refused writes and an unwritable path are
 * judged by what the store still answers and by what it logs. The stores of one test share the
 * fixture's log, so an empty log or a line count speaks for the whole test.
 */
#include "engine/prefs/TextPreferenceStore.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/DeviceLog.h"
#include "support/TempFolder.h"

namespace ws {
namespace {

class TextPreferenceStoreTest : public ::testing::Test {
  protected:
    TextPreferenceStoreTest() { log_.setEcho(false); }

    testing::TempFolder folder_;
    DeviceLog log_;
};

TEST_F(TextPreferenceStoreTest, EveryValueSurvivesAReopenWithItsType) {
    struct Case {
        const char* key;
        std::variant<int, std::string> value;
    };
    // The characters that matter to the file format are put in on purpose: a space separates
    // fields, a line break ends an entry and a percent sign starts an escape. All must come back
    // unaltered, as must bytes outside ASCII and the empty string.
    const Case cases[] = {{"Unlocked", 19},
                          {"Sound", std::string("muted")},
                          {"rize_gamecenter_day", -31},
                          {"spaced key", std::string("a value with spaces\nand a line break")},
                          {"percent%", std::string("100% \xe4\xbd\xa0\xe5\xa5\xbd")},
                          {"empty", std::string()}};
    const std::string file = folder_.file("prefs.txt");
    {
        TextPreferenceStore store(file, log_);
        for (const Case& c : cases) {
            if (const int* n = std::get_if<int>(&c.value)) {
                store.setInt(c.key, *n);
            } else {
                store.setString(c.key, std::get<std::string>(c.value));
            }
        }
    }
    TextPreferenceStore reopened(file, log_);
    for (const Case& c : cases) {
        // Comparing the whole variant checks the type too: the int 19 would not equal the string
        // "19".
        EXPECT_EQ(reopened.find(c.key), std::optional<PreferenceValue>(c.value)) << c.key;
    }
    // Asking for a string as an int gives the fallback and, as the next check shows, logs nothing.
    EXPECT_EQ(reopened.getInt("Sound", 5), 5);
    EXPECT_TRUE(log_.lines().empty()) << log_.last();
}

TEST_F(TextPreferenceStoreTest, AnUnreadableFileIsMovedAsideAndTheGameStartsAfresh) {
    const char* damaged[] = {"int Unlocked three\n", "float Unlocked 3\n", "int Unlocked\n",
                             "string Sound bad%zz\n", "int Unlocked 3 4\n"};
    for (const char* text : damaged) {
        const std::string file = folder_.file("prefs.txt");
        testing::TempFolder::write(file, std::string("string Sound muted\n") + text);
        TextPreferenceStore store(file, log_);
        // One bad line rejects the whole file: even the good entry before it is not taken over.
        EXPECT_EQ(store.find("Sound"), std::nullopt) << text;
        // The copy set aside by the previous case is still there, so from the second case on the
        // move must also replace an older copy.
        EXPECT_EQ(testing::TempFolder::read(file + ".unreadable"),
                  std::string("string Sound muted\n") + text);
        EXPECT_NE(log_.last().find(file + " is not a readable preference store (line 2)"),
                  std::string::npos)
            << log_.last();
        EXPECT_EQ(log_.last().find("muted"), std::string::npos) << "the log shows a value";
        store.setInt("Unlocked", 2);
        // The first store is still open here, so setInt has to reach the disk at once.
        EXPECT_EQ(TextPreferenceStore(file, log_).getInt("Unlocked", 0), 2);
        std::filesystem::remove(file);
    }
}

TEST_F(TextPreferenceStoreTest, ARefusedWriteIsLoggedAndKeptForTheRun) {
    const std::string file = folder_.file("prefs.txt");
    // Returning false refuses the write, and the text put in reason appears in brackets in the log
    // line.
    TextPreferenceStore store(file, log_, [](std::string& reason) {
        reason = "quota exceeded";
        return false;
    });
    store.setString("Sound", "enabled");
    EXPECT_EQ(store.getString("Sound"), "enabled");
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.last(), "Preferences: could not save \"Sound\" to " + file +
                               " (quota exceeded); kept in memory for this run");
}

TEST_F(TextPreferenceStoreTest, AFolderThatCannotBeWrittenKeepsValuesInMemory) {
    const std::string blocker = folder_.file("blocker");
    testing::TempFolder::write(blocker, "a file, not a folder");
    // The parent of this path is a regular file, so saving fails whatever rights the user running
    // the test has.
    TextPreferenceStore store(blocker + "/prefs.txt", log_);
    store.setInt("Unlocked", 4);
    EXPECT_EQ(store.getInt("Unlocked", 0), 4);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.last().find("could not save \"Unlocked\""), std::string::npos) << log_.last();
}

TEST_F(TextPreferenceStoreTest, ClearEmptiesTheFile) {
    const std::string file = folder_.file("prefs.txt");
    TextPreferenceStore store(file, log_);
    store.setInt("Unlocked", 4);
    store.clear();
    // The empty log below also shows that what clear() leaves behind is not reported as
    // unreadable.
    EXPECT_EQ(TextPreferenceStore(file, log_).find("Unlocked"), std::nullopt);
    EXPECT_TRUE(log_.lines().empty()) << log_.last();
}

}  // namespace
}  // namespace ws
