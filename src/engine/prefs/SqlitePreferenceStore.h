#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/DeviceLog.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ws {

// The game's preferences on disk, one SQLite file. Everything is read into memory when the store
// opens, so reads never touch the disk; every write is committed before the call returns, so a
// kill right after a set keeps the value. Several copies of the game may share the file: refresh
// takes in what the others saved once the file's data version moves, raiseInt raises against
// the stored value inside the write, and a set that repeats the value this copy already knows
// is not written again, so saving a whole page of settings never writes back another copy's
// older values. The disk never stops the game: a file that is not a
// readable store is moved aside and the game starts afresh, and a write that cannot be saved (a
// full disk, a lock held too long) is logged, kept in memory and saved again with the next write
// or when the store closes. Log lines name keys and files, never values.
// The log must outlive the store.
class SqlitePreferenceStore final : public PreferenceStore {
  public:
    // ReadOnly never changes anything on disk: every write takes the failing-write path. The
    // game uses ReadWrite; ReadOnly lets tools inspect a store, and lets tests exercise failing
    // writes where file permissions do not stop the user (root).
    enum class Access { ReadWrite, ReadOnly };

    // Opening waits for locks other copies hold, up to about 5 s; once giveUp (when given) is
    // set it stops waiting and leaves the store closed.
    SqlitePreferenceStore(std::string path, DeviceLog& log, Access access = Access::ReadWrite,
                          const std::atomic<bool>* giveUp = nullptr);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    // $XDG_DATA_HOME/windsock/prefs.db, else ~/.local/share/windsock/prefs.db.
    static std::string defaultPath();
    // The same rule on given values; an unset or relative XDG_DATA_HOME does not count.
    static std::string defaultPathFrom(std::string_view xdgDataHome, std::string_view home);

    int getInt(std::string_view key, int defaultValue) override;
    void setInt(std::string_view key, int value) override;
    std::string getString(std::string_view key) override;
    void setString(std::string_view key, std::string_view value) override;
    std::optional<PreferenceValue> find(std::string_view key) override;
    void clear() override;
    int raiseInt(std::string_view key, int atLeast) override;
    void refresh() override;
    // Saves what is still held, trying a few times, then closes; every key whose save could
    // not land is logged as lost, and the count returned. Later sets stay in memory.
    std::size_t finish() override;
    bool keepsChanges() const override {
        return access_ == Access::ReadWrite && db_ != nullptr && writable_;
    }

    const std::string& path() const { return path_; }
    // False when the file could not be opened at all, so nothing of this run reaches the disk.
    bool isOpen() const { return db_ != nullptr; }
    // What this copy holds: the file as last read, with this run's changes over it.
    const MemoryPreferenceStore& values() const { return cache_; }

  private:
    // What went wrong while opening: damage means the file itself is not a usable store and may
    // be moved aside; anything else (permissions, locks, I/O) leaves the file alone.
    struct OpenProblem {
        bool damaged = false;
        // Another connection holds a lock: worth waiting for, never a sign of a read-only file.
        bool busy = false;
        std::string reason;
    };
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, CloseDatabase>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    // Opens the file, checks it and loads every row; on a problem leaves the store closed.
    std::optional<OpenProblem> open();
    // Opens name and loads its rows into `into`.
    std::optional<OpenProblem> connect(const std::string& name, int flags,
                                       MemoryPreferenceStore& into);
    // For a store opened for writing that could not be: tries again (now, or when the last try
    // is long enough ago) and on success takes in the file under this run's unsaved changes.
    void reopenForWriting(bool now);
    bool canReadAsImmutable() const;
    std::optional<OpenProblem> run(const char* sql);
    std::optional<OpenProblem> checkIntegrity();
    // Damage when the log beside the file was written for another store of ours.
    std::optional<OpenProblem> checkLogIsOurs();
    // Gives a writable file without a store id its own.
    void markStore();
    std::optional<OpenProblem> checkSchema(bool& fresh);
    // Reads every row into `into`; unreadable rows are logged when `report` is set.
    std::optional<OpenProblem> load(MemoryPreferenceStore& into, bool report);
    std::optional<long long> dataVersion();
    // True when a set of this value needs no write: the file already holds it, as far as this
    // copy knows, and nothing of this copy's is waiting to be saved for the key.
    template <typename T, typename V>
    bool alreadySaved(std::string_view key, const V& value) const;
    void forgetRaise(std::string_view key);
    std::optional<OpenProblem> prepareWrites();
    // False when the file could not be moved, which leaves the store closed.
    bool moveAside(const std::string& reason);
    // Writes the key's value from memory, first with every change held since a failed save.
    void save(std::string_view key);
    void hold(std::string_view key);
    std::size_t heldCount() const;
    // Each returns the reason when the write did not reach the file.
    std::optional<std::string> writeKey(std::string_view key);
    // Writes the larger of the stored int and floor, and takes the result into the cache.
    std::optional<std::string> raiseKey(std::string_view key, int floor);
    std::optional<std::string> saveHeld();
    void reportFailedWrite(std::string_view key, std::string_view reason);
    void close();

    // Opens the store through its folder's descriptor, for paths longer than SQLite takes.
    void useShortName();

    std::string path_;
    // The name SQLite opens: the path, or for a long one a short name through folder_.
    std::string sqliteName_;
    int folder_ = -1;
    DeviceLog& log_;
    Access access_;
    const std::atomic<bool>* giveUp_;
    bool writable_ = false;
    MemoryPreferenceStore cache_;
    // Keys whose latest value is only in memory, and whether a clear still has to reach the file.
    std::set<std::string, std::less<>> held_;
    bool heldClear_ = false;
    // Keys last written through raiseInt, with the floor their next write raises the file to.
    std::map<std::string, int, std::less<>> raised_;
    // The file's data version when this copy last read it; another copy's commit moves it.
    long long seenVersion_ = -1;
    std::chrono::steady_clock::time_point nextReopen_{};
    // The statements are declared after the database so they are finalized before it closes.
    Database db_;
    Statement upsert_;
    Statement raise_;
    Statement readOne_;
    Statement removeAll_;
    Statement dataVersion_;
};

}  // namespace ws
