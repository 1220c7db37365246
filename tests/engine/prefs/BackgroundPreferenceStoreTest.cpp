#include "engine/prefs/BackgroundPreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>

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

}  // namespace
}  // namespace ws
