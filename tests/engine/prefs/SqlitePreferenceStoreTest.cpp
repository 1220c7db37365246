/*
 * Drives the SQLite-backed preference store against real files in a temporary folder, then checks
 * what a later store, a second store on the same file, or the raw bytes on disk show. Crashes,
 * full disks and dropped privileges are played out in a forked child, which ends by a signal or
 * through `std::_Exit`; the parent waits for it before it opens the file. Exit code 77 means the
 * condition could not be set up and becomes a skip, while other nonzero codes name the expectation
 * that failed. Inner blocks and temporaries decide when a store closes, so moving one out of its
 * block changes what is tested. The log is the second thing checked: clean runs must leave it
 * empty, and failures must name the key but not the value.
 */
#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DeviceLog.h"
#include "support/TempFolder.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

::testing::AssertionResult contains(const std::string& text, const std::string& part) {
    // The result carries both strings into the failure message and still converts to bool, so the
    // helper also works as the plain condition that filters log lines.
    if (text.find(part) != std::string::npos) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "\"" << text << "\" lacks \"" << part << "\"";
}

class SqlitePreferenceStoreTest : public ::testing::Test {
  protected:
    SqlitePreferenceStoreTest() { log_.setEcho(false); }

    // Runs raw SQL on a file the way another program would, to plant foreign or damaged stores.
    static void runSql(const std::string& file, const char* sql) {
        // `ASSERT_` macros need a function returning void, and a failed one leaves only this
        // helper: the calling test carries on.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        // Closed before the store under test opens the file, so that no lock or open connection of
        // the helper's can affect the result.
        sqlite3_close(db);
    }

    testing::TempFolder folder_;
    // Initialized from `folder_`, so it has to stay declared after it: members are built in
    // declaration order.
    std::string path_ = folder_.file("prefs.db");
    DeviceLog log_;
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveAReopen) {
    {
        // The block closes this store before the next one opens, so the values read below must
        // have come from the file and not from memory.
        SqlitePreferenceStore store(path_, log_);
        EXPECT_TRUE(store.isOpen());
        store.setInt("Unlocked", 4);
        store.setString("Sound", "muted");
        store.setInt("rize_gamecenter_day", 17);
        // The same key written twice: the later 18 must replace 17, not sit beside it or be
        // refused as a duplicate.
        store.setInt("rize_gamecenter_day", 18);
    }
    {
        SqlitePreferenceStore store(path_, log_);
        EXPECT_EQ(store.getInt("Unlocked", 0), 4);
        EXPECT_EQ(store.getString("Sound"), "muted");
        EXPECT_EQ(store.getInt("rize_gamecenter_day", 0), 18);
        store.clear();
    }
    SqlitePreferenceStore store(path_, log_);
    // `find` is used here because it tells an absent key from a stored one; `getInt` with a
    // default of 0 could not tell a cleared value from a stored 0.
    EXPECT_EQ(store.find("Unlocked"), std::nullopt);
    EXPECT_EQ(store.find("Sound"), std::nullopt);
    EXPECT_TRUE(log_.lines().empty()) << log_.last();
}

TEST_F(SqlitePreferenceStoreTest, CreatesMissingFolders) {
    const std::string nested = folder_.file("a/b/windsock/prefs.db");
    { SqlitePreferenceStore(nested, log_).setInt("Unlocked", 2); }
    // The temporary store of the line above was destroyed at its semicolon, so this second one
    // reads what was left on disk under the three new folders.
    EXPECT_EQ(SqlitePreferenceStore(nested, log_).getInt("Unlocked", 0), 2);
}

TEST_F(SqlitePreferenceStoreTest, AWriteSurvivesAKillRightAfterIt) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child logs to an object of its own. It shares no memory with the parent after the
        // fork, so whatever it finds out has to travel through the file or its exit status.
        DeviceLog log;
        log.setEcho(false);
        SqlitePreferenceStore store(path_, log);
        store.setInt("Unlocked", 9);
        store.setString("Sound", "enabled");
        // No destructor, no close, no checkpoint: only what each write committed is on disk.
        std::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Proof that the child died by a signal. Had it exited normally, the values could have been
    // written by an orderly close, and the test would show nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    SqlitePreferenceStore store(path_, log_);
    EXPECT_EQ(store.getInt("Unlocked", 0), 9);
    EXPECT_EQ(store.getString("Sound"), "enabled");
}

// A backup of one store restored over the folder of another that crashed: the crashed store's
// log is still beside the restored file. Its own log is trusted; another store's is not.
TEST_F(SqlitePreferenceStoreTest, ALogWrittenForAnotherStoreIsMovedAsideWithTheFile) {
    // The two stores get different values, 3 and 9, so that the value read later tells whose log
    // was used.
    const std::string other = folder_.file("other.db");
    // Each store is made and closed once, then written by a copy that is killed mid-run.
    const auto crashAfterSaving = [this](const std::string& path, int unlocked) {
        { SqlitePreferenceStore(path, log_).setString("Sound", "enabled"); }
        // The first store was closed cleanly, so the file and its table exist already; the child
        // adds only the "Unlocked" save, which the kill leaves in the log.
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            DeviceLog log;
            log.setEcho(false);
            SqlitePreferenceStore store(path, log);
            store.setInt("Unlocked", unlocked);
            std::raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The kill must leave a log with content beside the file. Without one, the steps after
        // this would pass with nothing to tell apart.
        ASSERT_TRUE(fs::file_size(path + "-wal") > 0);
    };
    crashAfterSaving(path_, 3);
    crashAfterSaving(other, 9);
    {
        // Its own log: the save made just before the crash is there.
        fs::remove(path_ + "-shm");
        SqlitePreferenceStore store(path_, log_);
        // The 3 was saved by the killed child, so reading it shows that a store's own log is
        // replayed, even with the shared-memory index removed.
        EXPECT_EQ(store.getInt("Unlocked", 0), 3);
        EXPECT_TRUE(log_.lines().empty()) << log_.last();
    }
    { SqlitePreferenceStore(path_, log_).setInt("Unlocked", 4); }
    // The restored file, with the other store's log beside it.
    fs::remove(path_ + "-shm");
    // `overwrite_existing` lets the copy go ahead whether or not the last close left a log of its
    // own behind.
    fs::copy_file(other + "-wal", path_ + "-wal", fs::copy_options::overwrite_existing);
    // Both files are read before the store opens, because opening is what moves them; afterwards
    // these bytes exist only under the new names.
    const std::string file = testing::TempFolder::read(path_);
    const std::string log = testing::TempFolder::read(path_ + "-wal");
    {
        SqlitePreferenceStore store(path_, log_);
        // Only the foreign 9 is ruled out. The file is moved aside as well, so the 4 saved earlier
        // is not expected back either.
        EXPECT_NE(store.getInt("Unlocked", 0), 9) << "the other store's log was read as ours";
        EXPECT_TRUE(contains(log_.last(), "written for another store")) << log_.last();
        EXPECT_TRUE(contains(log_.last(), "moved it to " + path_ + ".corrupt-1"));
    }
    // Compared inside `EXPECT_TRUE`, so that a mismatch does not print two binary files into the
    // test output.
    EXPECT_TRUE(testing::TempFolder::read(path_ + ".corrupt-1") == file);
    // The log takes the new name of its file plus "-wal", which is where SQLite looks for it, so
    // the moved pair still belongs together.
    EXPECT_TRUE(testing::TempFolder::read(path_ + ".corrupt-1-wal") == log);
}

TEST_F(SqlitePreferenceStoreTest, TheFilesStaySmallOverManySaves) {
    {
        SqlitePreferenceStore store(path_, log_);
        // 4000 saves in all, but only 21 keys: each of the 20 text keys is rewritten 100 times
        // with 100 bytes, so about 2 KB of text is live at the end. Growth past the limits below
        // would come from old versions piling up.
        for (int i = 0; i < 2000; ++i) {
            // The letter runs on a cycle of 26 and the key on one of 20, so a key gets a different
            // text on each visit (key0: 'a' at 0, 'u' at 20) and no save repeats the stored value.
            store.setString("key" + std::to_string(i % 20), std::string(100, 'a' + i % 26));
            store.setInt("Unlocked", i);
        }
        // Measured while the store is open: a copy of the game killed now leaves these behind.
        EXPECT_LE(fs::file_size(path_ + "-wal"), 128u * 1024u);
        EXPECT_LE(fs::file_size(path_), 64u * 1024u);
    }
    EXPECT_EQ(SqlitePreferenceStore(path_, log_).getInt("Unlocked", 0), 1999);
    EXPECT_TRUE(log_.lines().empty()) << log_.last();
}

// A full disk, made with a file size limit in a child process so the limit dies with it. Saves
// that fail are held and must reach the file later; exit codes say which expectation failed.
TEST_F(SqlitePreferenceStoreTest, SavesThatFailedOnAFullDiskLandLater) {
    struct Case {
        const char* name;
        // Picks which of two events must carry the held changes to disk: a later save that works,
        // or the destructor.
        bool thenAnotherSave;  // else the store closes with the changes still held
    };
    const Case cases[] = {{"at the next save", true}, {"when the store closes", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the second case from an empty folder; otherwise it could pass on the values the
        // first one stored.
        fs::remove_all(folder_.path());
        fs::create_directories(folder_.path());
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // A write past the size limit raises SIGXFSZ, which kills by default. Ignored, the
            // write fails with an error instead, much as it would on a full disk.
            std::signal(SIGXFSZ, SIG_IGN);
            DeviceLog log;
            log.setEcho(false);
            {
                SqlitePreferenceStore store(path_, log);
                store.setInt("Unlocked", 1);
                // Only the soft limit is lowered. The hard one stays unlimited, because a process
                // without privileges could not raise it again when space is to come back.
                rlimit full{256 * 1024, RLIM_INFINITY};
                if (setrlimit(RLIMIT_FSIZE, &full) != 0) {
                    std::_Exit(77);
                }
                // 512 KiB cannot fit under a limit of 256 KiB, so this save fails whatever the
                // files hold so far.
                store.setString("big", std::string(512 * 1024, 'b'));
                store.setInt("Unlocked", 5);
                // The small save after the big one must fail too, and both must be logged in the
                // order made: the closing message counts 2 held changes.
                if (log.lines().size() != 2 ||
                    log.lines()[0].find("could not save \"big\"") == std::string::npos ||
                    log.lines()[1].find("could not save \"Unlocked\"") == std::string::npos) {
                    std::_Exit(10);
                }
                full.rlim_cur = RLIM_INFINITY;
                setrlimit(RLIMIT_FSIZE, &full);
                if (c.thenAnotherSave) {
                    store.setString("Sound", "muted");
                }
            }
            // Checked after the block, since in the second case only the destructor writes the
            // held changes; the log is declared outside so that it outlives the store. The count
            // is 2 in both cases, as "Sound" was never held.
            if (log.last() !=
                "Preferences: saved 2 change(s) held since a failed save to " + path_) {
                std::_Exit(11);
            }
            // `_Exit` runs no destructors and no exit handlers, so the child's copies of the
            // fixture and of the test framework are not torn down while the parent still needs the
            // folder.
            std::_Exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        // 77 is kept apart from the failure codes: the limit could not be set, so nothing was
        // tested. The skip also leaves the loop, and the second case does not run.
        if (WEXITSTATUS(status) == 77) {
            GTEST_SKIP() << "cannot limit the file size";
        }
        EXPECT_EQ(WEXITSTATUS(status), 0) << "10: failed saves not logged by key, 11: no line "
                                             "saying the held changes landed";
        SqlitePreferenceStore store(path_, log_);
        EXPECT_EQ(store.getInt("Unlocked", 0), 5);
        EXPECT_EQ(store.getString("big").size(), 512u * 1024u);
        // With no third save "Sound" was never set, and an absent text reads as "".
        EXPECT_EQ(store.getString("Sound"), c.thenAnotherSave ? "muted" : "");
    }
}

// Two copies of the game on one file, each with its own store, as two processes have.
TEST_F(SqlitePreferenceStoreTest, TwoCopiesNeverWriteOverEachOther) {
    using Store = SqlitePreferenceStore;
    struct Case {
        const char* name;
        // Runs with both stores open. Each opened the file while it held "Unlocked" 1 and camera
        // "chase", so whatever one of them writes is news to the other.
        std::function<void(Store& a, Store& b)> steps;
        int unlocked;        // the file's "Unlocked" once both have closed (-1: absent)
        const char* camera;  // and its camera setting ("" when absent)
    };
    const Case cases[] = {
        {"A raises to less than B stored",
         [](Store& a, Store& b) {
             // A still knows only the 1 it loaded. Raising to 2 must compare with the 6 now in the
             // file, return that 6 and keep it in A's memory, or A would undo B's progress.
             b.setInt("Unlocked", 6);
             EXPECT_EQ(a.raiseInt("Unlocked", 2), 6);
             EXPECT_EQ(a.getInt("Unlocked", 0), 6);
         },
         6, "chase"},
        {"A raises past what B stored",
         [](Store& a, Store& b) {
             // Here the request is the larger one: 5 against the stored 3, so 5 is written and
             // returned.
             b.setInt("Unlocked", 3);
             EXPECT_EQ(a.raiseInt("Unlocked", 5), 5);
         },
         5, "chase"},
        {"A raises over a text B stored",
         [](Store& a, Store& b) {
             // A text has no number to compare with, so it does not hold the raise back: 2
             // replaces "many".
             b.setString("Unlocked", "many");
             EXPECT_EQ(a.raiseInt("Unlocked", 2), 2);
         },
         2, "chase"},
        {"A sees what B saved once it looks",
         [](Store& a, Store& b) {
             b.setString("Sound", "muted");
             b.setInt("Unlocked", 4);
             // Reads are answered from what A loaded, so B's save stays unseen until `refresh`.
             EXPECT_EQ(a.getString("Sound"), "");
             a.refresh();
             EXPECT_EQ(a.getString("Sound"), "muted");
             EXPECT_EQ(a.getInt("Unlocked", 0), 4);
         },
         4, "chase"},
        {"A sees what B cleared",
         [](Store& a, Store& b) {
             // The refresh must also drop keys that are gone from the file, not only add or update
             // those still there.
             b.clear();
             a.refresh();
             EXPECT_FALSE(a.find("Unlocked").has_value());
         },
         -1, ""},
        {"A saves its whole settings page after B changed the camera",
         [](Store& a, Store& b) {
             b.setString("windsock.settings.camera", "cockpit");
             // "chase" is what A already holds, so this is no change of A's and must not overwrite
             // the "cockpit" B stored in the meantime. The next save is a real change and must
             // still be written.
             a.setString("windsock.settings.camera", "chase");
             a.setInt("Unlocked", 2);
         },
         2, "cockpit"},
        {"A's raise held behind a lock lands without lowering B's",
         [this](Store& a, Store& b) {
             sqlite3* other = nullptr;
             ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
             // `BEGIN IMMEDIATE` takes the write lock at once, without waiting for a first write,
             // so A's raise is certain to meet it.
             ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
                       SQLITE_OK);
             // The caller gets 3 although nothing reached the file: the raise is held in memory
             // and has to be tried again later.
             EXPECT_EQ(a.raiseInt("Unlocked", 3), 3);
             EXPECT_TRUE(contains(log_.last(), "could not save \"Unlocked\"")) << log_.last();
             sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
             sqlite3_close(other);
             b.setInt("Unlocked", 9);
             // This save takes the held raise along. The raise must be compared afresh with the
             // file, 3 against B's 9, so 9 stays; written as a plain 3 it would lower B's value.
             a.setString("Sound", "muted");
             EXPECT_EQ(a.getInt("Unlocked", 0), 9);
         },
         9, "chase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new file, seeded and closed before A and B open it.
        fs::remove(path_);
        {
            Store first(path_, log_);
            first.setInt("Unlocked", 1);
            first.setString("windsock.settings.camera", "chase");
        }
        {
            Store a(path_, log_);
            Store b(path_, log_);
            c.steps(a, b);
        }
        // A third store, opened after both have closed, shows what is in the file and not what A
        // or B remember.
        Store file(path_, log_);
        // The default -1 stands for an absent key, which a default of 0 would not set apart from a
        // stored 0.
        EXPECT_EQ(file.getInt("Unlocked", -1), c.unlocked);
        EXPECT_EQ(file.getString("windsock.settings.camera"), c.camera);
    }
}

// The disk is full from the start, so the store opens for reading only; space comes back before
// the game ends, and the saves of the run land then.
TEST_F(SqlitePreferenceStoreTest, AStoreFullAtTheStartIsWrittenOnceSpaceComesBack) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        DeviceLog log;
        log.setEcho(false);
        {
            // With a limit of 0 no file can take a single byte, so the database cannot be set up
            // at all. The hard limit stays open so that the child can lift the soft one later.
            rlimit full{0, RLIM_INFINITY};
            if (setrlimit(RLIMIT_FSIZE, &full) != 0) {
                std::_Exit(77);
            }
            SqlitePreferenceStore store(path_, log);
            store.setInt("Unlocked", 3);
            store.setString("Sound", "muted");
            store.setInt("rize_gamecenter_day", 9);
            // The last line must name the third key: failures go on being reported for each new
            // save, not just for the first.
            if (log.lines().empty() ||
                log.last().find("could not save \"rize_gamecenter_day\"") == std::string::npos) {
                std::_Exit(10);
            }
            full.rlim_cur = RLIM_INFINITY;
            setrlimit(RLIMIT_FSIZE, &full);
            // Called while the store is still alive, and after the limit is lifted. It returns the
            // number of saves that could not be written, so 0 means that all three held ones
            // landed.
            if (store.finish() != 0) {
                std::_Exit(11);
            }
        }
        std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The signal number is read only when the assertion fails, which is when the child was killed
    // and the number has a meaning.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "cannot limit the file size";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: failed saves not logged, 11: saves reported lost";
    SqlitePreferenceStore store(path_, log_);
    EXPECT_EQ(store.getInt("Unlocked", 0), 3);
    EXPECT_EQ(store.getString("Sound"), "muted");
    EXPECT_EQ(store.getInt("rize_gamecenter_day", 0), 9);
}

// Another program holds the write lock past the end of the run: the save is named as lost and
// counted, never passed over in silence.
TEST_F(SqlitePreferenceStoreTest, ASaveThatCannotLandByTheEndIsNamedAsLost) {
    { SqlitePreferenceStore(path_, log_).setInt("Unlocked", 1); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // The lock is held until after the store has closed, so neither `finish` nor the destructor
    // gets a chance to write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        SqlitePreferenceStore store(path_, log_);
        store.setInt("Unlocked", 2);
        store.setString("token", "s3cr3t-value");
        EXPECT_EQ(store.finish(), 2u);
        // The first call has already given these saves up and reported them; a second must not
        // report them again.
        EXPECT_EQ(store.finish(), 0u) << "counted twice";
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    std::vector<std::string> lost;
    // Other lines may be logged along the way, so only those that speak of a loss are counted,
    // while every line is checked for the secret value.
    for (const std::string& line : log_.lines()) {
        EXPECT_FALSE(contains(line, "s3cr3t"));
        if (contains(line, "it is lost")) {
            lost.push_back(line);
        }
    }
    ASSERT_EQ(lost.size(), 2u);
    EXPECT_TRUE(contains(lost[0], "could not save \"Unlocked\" to " + path_));
    EXPECT_TRUE(contains(lost[1], "could not save \"token\" to " + path_));
    // The file keeps the 1 from before the lock: a save reported as lost must not turn up later
    // after all.
    EXPECT_EQ(SqlitePreferenceStore(path_, log_).getInt("Unlocked", 0), 1);
}

TEST_F(SqlitePreferenceStoreTest, AStoreDeepDownALongPathOpensAndKeepsItsValues) {
    for (const std::size_t length : {400u, 505u, 600u, 1500u}) {
        SCOPED_TRACE(length);
        std::string folder = folder_.path().string();
        // Adds folders until the path is exactly `length` long; the 1 + 8 is "/prefs.db". From a
        // base of 20 characters to 400, six rounds of '/' and 60 letters reach 386, then '/' and 4
        // letters make 391, and the file name brings it to 400.
        while (folder.size() + 1 + 8 < length) {
            folder.push_back('/');
            // The slash is already counted in `size()` here. The loop condition leaves room for at
            // least that slash, so the subtraction cannot go below zero; 60 keeps each name well
            // under what file systems allow.
            folder.append(std::min<std::size_t>(60, length - folder.size() - 9), 'd');
        }
        const std::string path = folder + "/prefs.db";
        {
            SqlitePreferenceStore store(path, log_);
            EXPECT_TRUE(store.isOpen());
            store.setInt("Unlocked", 4);
            store.setString("Sound", "muted");
        }
        EXPECT_TRUE(log_.lines().empty()) << log_.last();
        // Checks through the file system that the file is at the full path asked for, not at a
        // shortened one the store could still read back itself.
        EXPECT_TRUE(fs::is_regular_file(path));
        SqlitePreferenceStore again(path, log_);
        EXPECT_EQ(again.getInt("Unlocked", 0), 4);
        EXPECT_EQ(again.getString("Sound"), "muted");
        // The read-only way of opening has to cope with the same long paths, here while another
        // store has the file open.
        SqlitePreferenceStore reader(path, log_, SqlitePreferenceStore::Access::ReadOnly);
        EXPECT_EQ(reader.getInt("Unlocked", 0), 4);
    }
}

// The game sets nothing up for the file-size limit: the store itself keeps SIGXFSZ from ending
// the process, so the oversized save fails, is logged, and the game goes on.
TEST_F(SqlitePreferenceStoreTest, ASaveOverTheFileSizeLimitFailsWithoutKillingTheGame) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Sets the deadly default explicitly, as an ignored signal would be inherited through the
        // fork and hide a store that does nothing about it.
        std::signal(SIGXFSZ, SIG_DFL);
        DeviceLog log;
        log.setEcho(false);
        SqlitePreferenceStore store(path_, log);
        store.setInt("Unlocked", 2);
        rlimit small{64 * 1024, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) {
            std::_Exit(77);
        }
        // 256 KiB against a limit of 64 KiB. If the signal got through, the child would die here
        // and the parent's `WIFEXITED` check would name the signal.
        store.setString("big", std::string(256 * 1024, 'b'));
        std::_Exit(log.last().find("could not save \"big\"") != std::string::npos ? 0 : 10);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "cannot limit the file size";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: the failed save was not logged";
    EXPECT_EQ(SqlitePreferenceStore(path_, log_).getInt("Unlocked", 0), 2);
}

// Another program reads the store for a long while: the log grows with every save, as it must,
// and the first save after the read ends cuts it back.
TEST_F(SqlitePreferenceStoreTest, TheLogShrinksOnceALongReadEnds) {
    SqlitePreferenceStore store(path_, log_);
    store.setInt("Unlocked", 1);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &reader), SQLITE_OK);
    // `BEGIN` alone takes no snapshot; the `SELECT` starts the read. From then on SQLite must keep
    // the log content, because starting the log over would pull pages from under the reader.
    ASSERT_EQ(
        sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM preferences;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    for (int i = 0; i < 2000; ++i) {
        store.setString("key" + std::to_string(i % 20), std::string(100, 'a' + i % 26));
    }
    // A lower bound, to show that the reader really did hold the log open. Without it the
    // shrinking below could pass on a log that never grew.
    EXPECT_GT(fs::file_size(path_ + "-wal"), 1024u * 1024u);
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    store.setInt("Unlocked", 2);
    // Measured with the store still open, so the size is the work of the one save above and not of
    // the cleanup at closing.
    EXPECT_LE(fs::file_size(path_ + "-wal"), 64u * 1024u);
    EXPECT_TRUE(log_.lines().empty()) << log_.last();
}

TEST_F(SqlitePreferenceStoreTest, KeysAndValuesAreNeverReadAsSql) {
    // Each pair holds characters that would break or alter a statement built by joining strings:
    // quotes, comment marks, parameter names, control characters. The pair with NUL bytes passes
    // its lengths, 10 and 3, since the constructor would otherwise stop at the first NUL.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"it's", "\"double\" and 'single' quotes"},
        {"x'); DROP TABLE preferences; --", "'); DELETE FROM preferences; --"},
        {"Robert\"); --", "?1 ?2 :name @p $q"},
        {"percent %s %d", "back\\slash\nnew line\ttab"},
        {std::string("nul\0inside", 10), std::string("v\0w", 3)},
        {"\xC3\xA9t\xC3\xA9 \xE2\x9C\x88", "\xF0\x9F\x9B\xA9 unicode"},
    };
    {
        SqlitePreferenceStore store(path_, log_);
        for (const auto& [key, value] : pairs) {
            store.setString(key, value);
        }
        store.setInt("' OR 1=1 --", 5);
    }
    SqlitePreferenceStore store(path_, log_);
    for (const auto& [key, value] : pairs) {
        EXPECT_EQ(store.getString(key), value) << key;
    }
    EXPECT_EQ(store.getInt("' OR 1=1 --", 0), 5);
    // The planted key starts with x and a quote. If the quote had ended the text early, a row
    // named just "x" would be there.
    EXPECT_EQ(store.find("x"), std::nullopt);
    EXPECT_TRUE(log_.lines().empty()) << log_.last();
}

TEST_F(SqlitePreferenceStoreTest, RowsOfNeitherTypeAreSkippedAndNamed) {
    { SqlitePreferenceStore(path_, log_).setInt("Unlocked", 2); }
    // Rows that our own setters could not write: a fraction, a blob, and 5000000000, which is an
    // integer to SQLite but exceeds the 2147483647 that fits a 32-bit int.
    runSql(path_,
           "INSERT INTO preferences VALUES('real', 1.5), ('blob', x'00ff'), "
           "('wide', 5000000000);");
    SqlitePreferenceStore store(path_, log_);
    EXPECT_EQ(store.getInt("Unlocked", 0), 2);
    for (const char* key : {"real", "blob", "wide"}) {
        EXPECT_EQ(store.find(key), std::nullopt) << key;
        // Exactly one line per key: the row is reported, and looking the key up just before adds
        // no second report.
        EXPECT_EQ(log_.count("Preferences: ignored \"" + std::string(key) + "\" in " + path_ +
                             " (stored as neither an int nor a text)"),
                  1u)
            << key;
    }
}

// `make` leaves an unusable file at the given path; the test then expects those exact bytes to
// turn up under the moved-aside name.
struct DamagedFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

TEST_F(SqlitePreferenceStoreTest, AnUnreadableFileIsMovedAsideAndReplaced) {
    const std::vector<DamagedFile> files = {
        {"garbage bytes",
         [](const std::string& path) {
             testing::TempFolder::write(path, std::string(5000, '\x5a') + "not a database");
         }},
        {"another program's database",
         [](const std::string& path) {
             // A sound database that belongs to someone else. SQLite opens it without complaint,
             // so the store has to notice the mismatch itself and must not add its table there.
             runSql(path,
                    "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores "
                    "VALUES('a', 1);");
         }},
        {"our id, another layout",
         [](const std::string& path) {
             // The right id is not enough to accept a file: the table has the expected name, but
             // its columns do not match.
             runSql(path,
                    "PRAGMA application_id = 1465076560; CREATE TABLE preferences(name, data);");
         }},
        {"a schema format no SQLite reads",
         [](const std::string& path) {
             {
                 // A log of its own for the preparation, so that the test's count of exactly one
                 // line covers only the opening of the damaged file.
                 DeviceLog quiet;
                 quiet.setEcho(false);
                 SqlitePreferenceStore(path, quiet).setInt("key0", 1);
             }
             std::string bytes = testing::TempFolder::read(path);
             // Offset 44 of an SQLite header holds the four-byte schema format number. The rest of
             // the file stays valid, so only this field makes it unreadable.
             bytes.replace(44, 4, "ZZZZ");
             testing::TempFolder::write(path, bytes);
         }},
        {"a file format version newer than any this build writes",
         [](const std::string& path) {
             {
                 DeviceLog quiet;
                 quiet.setEcho(false);
                 SqlitePreferenceStore(path, quiet).setInt("key0", 1);
             }
             std::string bytes = testing::TempFolder::read(path);
             bytes[18] = '\x03';  // the write version: SQLite opens such a file read-only
             testing::TempFolder::write(path, bytes);
         }},
        {"cut short",
         [](const std::string& path) {
             {
                 DeviceLog quiet;
                 quiet.setEcho(false);
                 SqlitePreferenceStore store(path, quiet);
                 for (int i = 0; i < 300; ++i) {
                     store.setString("key" + std::to_string(i), std::string(200, 'v'));
                 }
             }
             // Cuts inside a page, with the header left whole: 20 pages of 4096 bytes become 10
             // pages and 100 bytes. The start looks healthy, so the damage shows only when the
             // size or the later pages are looked at.
             fs::resize_file(path, fs::file_size(path) / 2 + 100);
         }},
    };
    for (const DamagedFile& damaged : files) {
        SCOPED_TRACE(damaged.name);
        // Clears the earlier moved-aside file too, so that the expected name ends in "-1" each
        // time.
        fs::remove_all(folder_.path());
        fs::create_directories(folder_.path());
        // A new log for each case keeps the count at one line; the assignment replaces the echo
        // setting as well, so it is switched off again.
        log_ = DeviceLog();
        log_.setEcho(false);
        damaged.make(path_);
        const std::string original = testing::TempFolder::read(path_);
        const std::string aside = path_ + ".corrupt-1";
        {
            SqlitePreferenceStore store(path_, log_);
            EXPECT_TRUE(store.isOpen());
            // Several of the damaged files did hold "key0". Nothing is salvaged from them: the
            // replacement starts empty.
            EXPECT_EQ(store.find("key0"), std::nullopt);
            EXPECT_EQ(store.getInt("Unlocked", 0), 0);
            store.setInt("Unlocked", 3);
        }
        ASSERT_EQ(log_.lines().size(), 1u);
        EXPECT_TRUE(contains(log_.last(), path_ + " is not a readable preference store"));
        EXPECT_TRUE(contains(log_.last(), "moved it to " + aside));
        EXPECT_TRUE(testing::TempFolder::read(aside) == original) << "moved-aside bytes differ";
        EXPECT_EQ(SqlitePreferenceStore(path_, log_).getInt("Unlocked", 0), 3);
        // Still one line after the reopen: the replacement is an ordinary store and is not moved
        // aside in its turn.
        EXPECT_EQ(log_.lines().size(), 1u) << log_.last();
    }
}

TEST_F(SqlitePreferenceStoreTest, AnEarlierMovedAsideFileIsNeverOverwritten) {
    testing::TempFolder::write(path_ + ".corrupt-1", "first");
    testing::TempFolder::write(path_ + ".corrupt-2", "second");
    testing::TempFolder::write(path_, "third, also garbage, long enough to be read as a header...");
    SqlitePreferenceStore store(path_, log_);
    EXPECT_TRUE(store.isOpen());
    // The numbers 1 and 2 are taken, so the new file must go to 3. Files moved aside earlier may
    // be the only copy of someone's settings, and their content must stay as it was.
    EXPECT_EQ(testing::TempFolder::read(path_ + ".corrupt-1"), "first");
    EXPECT_EQ(testing::TempFolder::read(path_ + ".corrupt-2"), "second");
    EXPECT_TRUE(contains(testing::TempFolder::read(path_ + ".corrupt-3"), "third"));
    EXPECT_TRUE(contains(log_.last(), "moved it to " + path_ + ".corrupt-3"));
}

TEST_F(SqlitePreferenceStoreTest, AFailedWriteIsLoggedAndHeldForTheRun) {
    { SqlitePreferenceStore(path_, log_).setInt("Unlocked", 3); }
    // The whole file is kept for comparison, so a change in any byte would show, not only one in
    // the values.
    const std::string before = testing::TempFolder::read(path_);
    {
        SqlitePreferenceStore store(path_, log_, SqlitePreferenceStore::Access::ReadOnly);
        EXPECT_EQ(store.getInt("Unlocked", 0), 3);
        // Opening for reading only is not an error in itself; the log stays empty until a save is
        // tried.
        EXPECT_TRUE(log_.lines().empty()) << log_.last();

        store.setInt("Unlocked", 4);
        ASSERT_EQ(log_.lines().size(), 1u);
        EXPECT_TRUE(contains(log_.last(), "could not save \"Unlocked\" to " + path_));
        // The game goes on with the new value for this run, although the file still says 3.
        EXPECT_EQ(store.getInt("Unlocked", 0), 4);

        store.setString("token", "s3cr3t-value");
        ASSERT_EQ(log_.lines().size(), 2u);
        EXPECT_TRUE(contains(log_.last(), "\"token\""));
        // The log line names the key, so that the failure can be traced, but the value could be
        // private and is left out.
        EXPECT_FALSE(contains(log_.last(), "s3cr3t"));
        EXPECT_EQ(store.getString("token"), "s3cr3t-value");
    }
    EXPECT_TRUE(testing::TempFolder::read(path_) == before) << "a read-only store changed its file";
    EXPECT_EQ(SqlitePreferenceStore(path_, log_).getInt("Unlocked", 0), 3);
}

// Root ignores file modes, so the check runs in a child that gives up root first; exit codes
// say which expectation failed.
TEST_F(SqlitePreferenceStoreTest, AWriteToAReadOnlyFileIsLoggedAndHeldForTheRun) {
    { SqlitePreferenceStore(path_, log_).setInt("Unlocked", 3); }
    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The folder loses its write permission too, as SQLite puts its log and index files beside the
    // database and would need to create them there.
    fs::permissions(folder_.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                        fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group. A run that is not root skips both calls and tests as it is.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            std::_Exit(77);
        }
        DeviceLog log;
        log.setEcho(false);
        SqlitePreferenceStore store(path_, log);
        if (store.getInt("Unlocked", 0) != 3) {
            std::_Exit(10);
        }
        store.setInt("Unlocked", 4);
        if (log.lines().empty() ||
            log.last().find("could not save \"Unlocked\" to " + path_) == std::string::npos) {
            std::_Exit(11);
        }
        // The last check picks the exit code: 0 if the new value is held in memory, 12 if the
        // failed save also lost it for the run.
        std::_Exit(store.getInt("Unlocked", 0) == 4 ? 0 : 12);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "cannot give up root to make file modes count";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: stored value unreadable, 11: no log line, "
                                         "12: value not held in memory";
    // The modes are still read-only, so the parent opens the file the same way; it must find the
    // old 3, untouched by the child's failed save.
    EXPECT_EQ(SqlitePreferenceStore(path_, log_, SqlitePreferenceStore::Access::ReadOnly)
                  .getInt("Unlocked", 0),
              3);
}

TEST_F(SqlitePreferenceStoreTest, AStoreThatCannotBeCreatedStillHoldsValuesForTheRun) {
    // A plain file stands where the path needs a folder, so creating the folders fails for any
    // user, root included.
    testing::TempFolder::write(folder_.file("file"), "a file where a folder should be");
    const std::string blocked = folder_.file("file/windsock/prefs.db");
    SqlitePreferenceStore store(blocked, log_);
    EXPECT_FALSE(store.isOpen());
    // The failed opening gives one line that names the path, before any save is made.
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_TRUE(contains(log_.last(), blocked));

    // A store that never opened still serves as memory for the run, and it reports each save it
    // cannot write like any other failed one.
    store.setInt("Unlocked", 2);
    EXPECT_EQ(store.getInt("Unlocked", 0), 2);
    EXPECT_TRUE(contains(log_.last(), "could not save \"Unlocked\" to " + blocked));
}

// Uses plain `TEST`, as the path is worked out from two strings and no folder or log is needed.
TEST(SqlitePreferenceStorePath, FollowsTheDataHomeRule) {
    struct Row {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An absolute data folder wins. An empty or relative one counts as not set, and the path falls
    // back to ".local/share" under the home folder.
    const Row rows[] = {
        {"/data", "/home/pilot", "/data/windsock/prefs.db"},
        {"", "/home/pilot", "/home/pilot/.local/share/windsock/prefs.db"},
        {"relative/data", "/home/pilot", "/home/pilot/.local/share/windsock/prefs.db"},
        {"/data/", "/home/pilot", "/data/windsock/prefs.db"},
    };
    for (const Row& row : rows) {
        // Normalizing folds doubled slashes, so the row with "/data/" may give
        // "/data//windsock/prefs.db" and still match: the test fixes the place, not the spelling.
        EXPECT_EQ(fs::path(SqlitePreferenceStore::defaultPathFrom(row.xdg, row.home))
                      .lexically_normal()
                      .string(),
                  row.expected)
            << "XDG_DATA_HOME=" << row.xdg;
    }
}

}  // namespace
}  // namespace ws
