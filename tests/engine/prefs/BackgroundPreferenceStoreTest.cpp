#include "engine/prefs/BackgroundPreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DeviceLog.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

namespace ws {
namespace {

bool anyLineHas(const DeviceLog& log, const std::string& part) {
    for (const std::string& line : log.lines()) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Another program's connection to the store, holding a lock until it lets go.
class OtherProgram {
  public:
    OtherProgram(const std::string& path, const char* sql) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    ~OtherProgram() { letGo(); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    void letGo() {
        if (db_ != nullptr) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }

  private:
    sqlite3* db_ = nullptr;
};

class BackgroundPreferenceStoreTest : public ::testing::Test {
  protected:
    BackgroundPreferenceStoreTest() { log_.setEcho(false); }

    testing::TempFolder folder_;
    std::string path_ = folder_.file("prefs.db");
    DeviceLog log_;
};

TEST_F(BackgroundPreferenceStoreTest, WhatIsSavedIsReadAtOnceAndLandsInTheFile) {
    {
        BackgroundPreferenceStore store(path_, log_);
        EXPECT_TRUE(store.opened());
        store.setInt("Unlocked", 4);
        store.setString("Sound", "muted");
        EXPECT_EQ(store.raiseInt("Unlocked", 2), 4);
        EXPECT_EQ(store.raiseInt("Unlocked", 6), 6);
        EXPECT_EQ(store.getInt("Unlocked", 0), 6);
        EXPECT_EQ(store.getString("Sound"), "muted");
        store.clear();
        store.setInt("rize_gamecenter_day", 18);
        EXPECT_FALSE(store.find("Unlocked").has_value());
    }
    EXPECT_TRUE(log_.lines().empty()) << log_.last();
    SqlitePreferenceStore file(path_, log_);
    EXPECT_FALSE(file.find("Unlocked").has_value());
    EXPECT_EQ(file.getInt("rize_gamecenter_day", 0), 18);
}

// The other program lets go only once the set has returned: a save made on the frame would meet
// the lock for its whole wait and fail.
TEST_F(BackgroundPreferenceStoreTest, ASaveNeverWaitsForALockOnTheFrame) {
    {
        BackgroundPreferenceStore store(path_, log_);
        OtherProgram other(path_, "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS t(x);");
        store.setInt("Unlocked", 5);
        EXPECT_EQ(store.getInt("Unlocked", 0), 5);
        other.letGo();
        store.flush();
    }
    EXPECT_FALSE(anyLineHas(log_, "could not save")) << log_.last();
    EXPECT_EQ(SqlitePreferenceStore(path_, log_).getInt("Unlocked", 0), 5);
}

// An exclusive lock held at start-up: the game starts on defaults after the short wait, and the
// file's values come in once the lock goes, under what the player changed meanwhile.
TEST_F(BackgroundPreferenceStoreTest, StartingBehindAnExclusiveLockWaitsOnlyBriefly) {
    {
        SqlitePreferenceStore first(path_, log_);
        first.setInt("Unlocked", 3);
        first.setString("Sound", "enabled");
    }
    OtherProgram other(path_,
                       "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; "
                       "INSERT OR REPLACE INTO preferences VALUES('held', 1);");
    {
        BackgroundPreferenceStore store(path_, log_, std::chrono::milliseconds(50));
        EXPECT_FALSE(store.opened());
        EXPECT_TRUE(anyLineHas(log_, "is not open yet")) << log_.last();
        EXPECT_EQ(store.getInt("Unlocked", 0), 0);
        store.setString("Sound", "muted");
        other.letGo();
        for (int wait = 0; wait < 400 && !store.opened(); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_TRUE(store.opened());
        EXPECT_EQ(store.getInt("Unlocked", 0), 3);
        EXPECT_EQ(store.getString("Sound"), "muted");
    }
    SqlitePreferenceStore file(path_, log_);
    EXPECT_EQ(file.getInt("Unlocked", 0), 3);
    EXPECT_EQ(file.getString("Sound"), "muted");
    EXPECT_FALSE(file.find("held").has_value());
}

TEST_F(BackgroundPreferenceStoreTest, ARefreshTakesInAnotherCopysSaves) {
    BackgroundPreferenceStore a(path_, log_);
    a.setInt("Unlocked", 2);
    a.flush();
    {
        SqlitePreferenceStore b(path_, log_);
        b.setInt("Unlocked", 6);
        b.setString("Sound", "muted");
    }
    EXPECT_EQ(a.getInt("Unlocked", 0), 2);
    a.refresh();
    EXPECT_EQ(a.getInt("Unlocked", 0), 6);
    EXPECT_EQ(a.getString("Sound"), "muted");
    EXPECT_EQ(a.raiseInt("Unlocked", 3), 6);
}

// The game quits right after a save, with no flush and no frame ended: closing the store still
// hands the save over and writes it.
TEST_F(BackgroundPreferenceStoreTest, ASaveMadeJustBeforeTheStoreClosesLands) {
    {
        BackgroundPreferenceStore store(path_, log_);
        store.setInt("Unlocked", 9);
        store.setString("rize_gamecenter_day_of_last_visit", "a text longer than a short string");
    }
    EXPECT_TRUE(log_.lines().empty()) << log_.last();
    SqlitePreferenceStore file(path_, log_);
    EXPECT_EQ(file.getInt("Unlocked", 0), 9);
    EXPECT_EQ(file.getString("rize_gamecenter_day_of_last_visit"),
              "a text longer than a short string");
}

// No save wakes the writer: it finds what the frame handed over on its own, and once it has been
// idle long enough to sleep, the first frame that hands it saves wakes it.
TEST_F(BackgroundPreferenceStoreTest, AFramesSavesLandWithoutAFlush) {
    const struct {
        const char* when;
        std::chrono::milliseconds idleFirst;
    } cases[] = {
        {"at once", std::chrono::milliseconds(0)},
        {"after the writer has gone to sleep",
         BackgroundPreferenceStore::kDoze + std::chrono::milliseconds(500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        testing::TempFolder folder;
        const std::string path = folder.file("prefs.db");
        BackgroundPreferenceStore store(path, log_);
        std::this_thread::sleep_for(c.idleFirst);
        store.setInt("Unlocked", 3);
        store.setInt("Unlocked", 4);
        store.endFrame();
        int stored = 0;
        for (int wait = 0; wait < 400 && stored != 4; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            stored = SqlitePreferenceStore(path, log_).getInt("Unlocked", 0);
        }
        EXPECT_EQ(stored, 4);
    }
}

// Saves to many keys over many frames, more than the hand-over holds while the writer is held
// up by another program's lock: every one lands, each key with the last value set.
TEST_F(BackgroundPreferenceStoreTest, ABurstOfSavesToManyKeysAllLands) {
    constexpr int kKeys = 3000;
    const auto key = [](int n) { return "level_" + std::to_string(n) + "_best_time_in_seconds"; };
    {
        BackgroundPreferenceStore store(path_, log_);
        OtherProgram other(path_, "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS t(x);");
        for (int frame = 0; frame < 3; ++frame) {
            for (int n = 0; n < kKeys; ++n) {
                store.setInt(key(n), n + frame);
                if (n % 7 == 0) {
                    store.endFrame();
                }
            }
            store.endFrame();
        }
        other.letGo();
        for (int n = 0; n < kKeys; ++n) {
            ASSERT_EQ(store.getInt(key(n), -1), n + 2);
        }
    }
    EXPECT_FALSE(anyLineHas(log_, "is lost")) << log_.last();
    SqlitePreferenceStore file(path_, log_);
    for (int n = 0; n < kKeys; ++n) {
        ASSERT_EQ(file.getInt(key(n), -1), n + 2) << key(n);
    }
}

// The writer has the first value in hand, stuck on another program's lock, when the frame sets
// the key again: the later value is what the file ends with.
TEST_F(BackgroundPreferenceStoreTest, AValueSetWhileAWriteIsUnderWayIsNotLost) {
    {
        BackgroundPreferenceStore store(path_, log_);
        OtherProgram other(path_, "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS t(x);");
        store.setString("Sound", "muted");
        store.endFrame();
        // Long enough for the writer to take the save and meet the lock; the outcome is the
        // same if it has not.
        std::this_thread::sleep_for(BackgroundPreferenceStore::kPickUp * 3);
        store.setString("Sound", "enabled");
        store.endFrame();
        EXPECT_EQ(store.getString("Sound"), "enabled");
        other.letGo();
        store.flush();
        EXPECT_EQ(store.getString("Sound"), "enabled");
    }
    EXPECT_EQ(SqlitePreferenceStore(path_, log_).getString("Sound"), "enabled");
}

// What one frame does to a key, and what the file holds once the store has closed, against a
// file where another copy left "Unlocked" at 5.
TEST_F(BackgroundPreferenceStoreTest, AFramesChangesLandAsMadeInTurn) {
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> frame;
        int unlocked;       // the file's "Unlocked" at the end (-1: absent)
        const char* sound;  // the file's "Sound" at the end
    };
    const Case cases[] = {
        {"a set, then a raise above it",
         [](PreferenceStore& s) { s.setInt("Unlocked", 2), s.raiseInt("Unlocked", 3); }, 3,
         "enabled"},
        {"a raise below the file's", [](PreferenceStore& s) { s.raiseInt("Unlocked", 3); }, 5,
         "enabled"},
        {"a raise, then a set below it",
         [](PreferenceStore& s) { s.raiseInt("Unlocked", 8), s.setInt("Unlocked", 1); }, 1,
         "enabled"},
        {"a text, then a raise",
         [](PreferenceStore& s) { s.setString("Unlocked", "x"), s.raiseInt("Unlocked", 2); }, 2,
         "enabled"},
        {"a clear, then a set",
         [](PreferenceStore& s) { s.clear(), s.setString("Sound", "muted"); }, -1, "muted"},
        {"a set, then a clear",
         [](PreferenceStore& s) { s.setString("Sound", "muted"), s.clear(); }, -1, ""},
        {"a set, a clear and a set again",
         [](PreferenceStore& s) { s.setInt("Unlocked", 7), s.clear(), s.setInt("Unlocked", 6); }, 6,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder folder;
        const std::string path = folder.file("prefs.db");
        {
            SqlitePreferenceStore before(path, log_);
            before.setInt("Unlocked", 5);
            before.setString("Sound", "enabled");
        }
        {
            BackgroundPreferenceStore store(path, log_);
            c.frame(store);
            store.endFrame();
        }
        SqlitePreferenceStore file(path, log_);
        EXPECT_EQ(file.getInt("Unlocked", -1), c.unlocked);
        EXPECT_EQ(file.getString("Sound"), c.sound);
    }
    EXPECT_TRUE(log_.lines().empty()) << log_.last();
}

// Another program holds the write lock past the end of the run: each save that could not land
// is named as lost, as the store on the frame names it.
TEST_F(BackgroundPreferenceStoreTest, ASaveThatCannotLandByTheEndIsNamedAsLost) {
    { SqlitePreferenceStore(path_, log_).setInt("Unlocked", 1); }
    OtherProgram other(path_, "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS t(x);");
    {
        BackgroundPreferenceStore store(path_, log_);
        store.setInt("Unlocked", 2);
        store.setString("token", "s3cr3t-value");
        EXPECT_EQ(store.finish(), 2u);
        EXPECT_EQ(store.finish(), 0u) << "counted twice";
    }
    other.letGo();
    std::vector<std::string> lost;
    for (const std::string& line : log_.lines()) {
        EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
        if (line.find("it is lost") != std::string::npos) {
            lost.push_back(line);
        }
    }
    ASSERT_EQ(lost.size(), 2u);
    EXPECT_NE(lost[0].find("could not save \"Unlocked\" to " + path_), std::string::npos);
    EXPECT_NE(lost[1].find("could not save \"token\" to " + path_), std::string::npos);
    EXPECT_EQ(SqlitePreferenceStore(path_, log_).getInt("Unlocked", 0), 1);
}

}  // namespace
}  // namespace ws
