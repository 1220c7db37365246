/*
 * Exercises a text-file preference store through real files in a temporary folder. Values written
 * by one store object are read back by a second one opened on the same path, so the checks concern
 * the file and not the writer's memory. Failure paths are judged by the device log as well as by
 * the values: a refused save leaves one line there, a good run none. The last test gives two
 * stores one shared string that stands for the browser's storage, and each save goes through a
 * callback that loads, merges and hands back that string.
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
    // The keys and texts carry what a format of one entry per line has to escape or could lose:
    // spaces, a line break, a percent sign, bytes outside ASCII and an empty value.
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
    // The writer is destroyed by now, so this store knows only what reached the file.
    TextPreferenceStore reopened(file, log_);
    for (const Case& c : cases) {
        // Comparing variants checks the type too: 19 coming back as the string "19" would fail.
        EXPECT_EQ(reopened.find(c.key), std::optional<PreferenceValue>(c.value)) << c.key;
    }
    // Asking for an int where a string is stored gives the caller's fallback, with no conversion
    // and no log line.
    EXPECT_EQ(reopened.getInt("Sound", 5), 5);
    EXPECT_TRUE(log_.lines().empty()) << log_.last();
}

TEST_F(TextPreferenceStoreTest, AnUnreadableFileIsMovedAsideAndTheGameStartsAfresh) {
    // Each text breaks the second line in its own way: a word for a number, a type the format does
    // not know, no value, a bad percent escape, and something left over after the value.
    const char* damaged[] = {"int Unlocked three\n", "float Unlocked 3\n", "int Unlocked\n",
                             "string Sound bad%zz\n", "int Unlocked 3 4\n"};
    for (const char* text : damaged) {
        const std::string file = folder_.file("prefs.txt");
        testing::TempFolder::write(file, std::string("string Sound muted\n") + text);
        TextPreferenceStore store(file, log_);
        // One bad line rejects the whole file, so even the good "Sound" line above it is not taken
        // in.
        EXPECT_EQ(store.find("Sound"), std::nullopt) << text;
        EXPECT_EQ(testing::TempFolder::read(file + ".unreadable"),
                  std::string("string Sound muted\n") + text);
        EXPECT_NE(log_.last().find(file + " is not a readable preference store (line 2)"),
                  std::string::npos)
            << log_.last();
        EXPECT_EQ(log_.last().find("muted"), std::string::npos) << "the log shows a value";
        store.setInt("Unlocked", 2);
        // A second store opened while the first still lives shows that setInt writes at once, and
        // that the moved file no longer stands in the way.
        EXPECT_EQ(TextPreferenceStore(file, log_).getInt("Unlocked", 0), 2);
        std::filesystem::remove(file);
    }
}

TEST_F(TextPreferenceStoreTest, ARefusedWriteIsLoggedAndKeptForTheRun) {
    const std::string file = folder_.file("prefs.txt");
    // The callback has the last word on a save: returning false makes it count as failed, and the
    // text left in reason ends up in the log line.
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
    // The parent of this path is a plain file, so no folder can be made there, whatever rights the
    // test runs with.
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
    // Clearing has to reach the file, and what it leaves behind must still open without a
    // complaint in the log.
    EXPECT_EQ(TextPreferenceStore(file, log_).find("Unlocked"), std::nullopt);
    EXPECT_TRUE(log_.lines().empty()) << log_.last();
}

}  // namespace
}  // namespace ws

namespace ws {
namespace {

// Two tabs of the page: each has its own copy of the folder in memory, and the browser's storage
// is one file both hand theirs to. Each save takes in what the storage holds first, as the page
// does, then hands the merged file back.
class TwoTabs : public ::testing::Test {
  protected:
    struct Tab {
        // The callback captures this and uses store, so a Tab must stay where it was built and the
        // callback must not run before store exists. The order inside matters: the shared text
        // replaces the tab's file, mergeStored joins it with the values in memory, and only then
        // is the file read back as the new shared text.
        Tab(TwoTabs& tabs, const std::string& file)
            : store(file, tabs.log_, [this, &tabs, file](std::string&) {
                  if (tabs.storage_) {
                      testing::TempFolder::write(file, *tabs.storage_);
                  } else {
                      // Nothing has been shared before the first save, so a file left here would
                      // be merged as if it came from the other tab.
                      std::filesystem::remove(file);
                  }
                  store.mergeStored();
                  tabs.storage_ = testing::TempFolder::read(file);
                  return true;
              }) {}
        TextPreferenceStore store;
    };

    TwoTabs() { log_.setEcho(false); }

    testing::TempFolder folder_;
    DeviceLog log_;
    std::optional<std::string> storage_;
};

TEST_F(TwoTabs, NeitherTabWritesOverTheOthersProgress) {
    Tab a(*this, folder_.file("a/prefs.txt"));
    Tab b(*this, folder_.file("b/prefs.txt"));
    // B plays on to level 7 while A still shows level 2 open.
    a.store.raiseInt("Unlocked", 1);
    for (int count = 1; count <= 6; ++count) {
        b.store.raiseInt("Unlocked", count);
    }
    b.store.setString("windsock.settings.camera", "cockpit");
    // A opens one more level from what it knew, and mutes.
    EXPECT_EQ(a.store.raiseInt("Unlocked", 2), 6);
    a.store.setString("Sound", "muted");
    EXPECT_EQ(a.store.getInt("Unlocked", 0), 6);
    EXPECT_EQ(a.store.getString("windsock.settings.camera"), "cockpit");
    // B's next save keeps A's choice of sound.
    b.store.setInt("rize_gamecenter_day", 3);
    ASSERT_TRUE(storage_.has_value());
    MemoryPreferenceStore stored;
    std::vector<std::string> keys;
    // A successful parse returns something false, hence the inverted check.
    ASSERT_FALSE(TextPreferenceStore::parse(*storage_, stored, keys));
    EXPECT_EQ(stored.getInt("Unlocked", 0), 6);
    EXPECT_EQ(stored.getString("Sound"), "muted");
    EXPECT_EQ(stored.getString("windsock.settings.camera"), "cockpit");
    EXPECT_EQ(stored.getInt("rize_gamecenter_day", 0), 3);
    EXPECT_TRUE(log_.lines().empty()) << log_.last();
}

}  // namespace
}  // namespace ws
