#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/DeviceLog.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "platform/PreferenceStore.h"

namespace ws {

// The window's preference store: the SQLite store run on a writer thread of its own, so a save
// never waits on the frame for the disk or for another copy's lock. Reads answer from memory at
// once; each set goes to memory and into the writer's queue, which writes them in order. Opening
// waits about a second at most: past that the game runs on what it has (the defaults) while the
// writer keeps trying, and the file's values are taken in once it opens, under any change made
// meanwhile. The queue is written out before the store closes, and flush() waits for it. The
// writer's log lines reach the log on the frame's thread. The log must outlive the store.
class BackgroundPreferenceStore final : public PreferenceStore {
  public:
    static constexpr std::chrono::milliseconds kStartWait{1000};
    // How long refresh and flush wait for a writer stuck on a lock before going on without it.
    static constexpr std::chrono::milliseconds kRefreshWait{200};
    static constexpr std::chrono::milliseconds kFlushWait{2000};

    BackgroundPreferenceStore(std::string path, DeviceLog& log,
                              std::chrono::milliseconds startWait = kStartWait);
    ~BackgroundPreferenceStore() override;
    BackgroundPreferenceStore(const BackgroundPreferenceStore&) = delete;
    BackgroundPreferenceStore& operator=(const BackgroundPreferenceStore&) = delete;

    int getInt(std::string_view key, int defaultValue) override;
    void setInt(std::string_view key, int value) override;
    std::string getString(std::string_view key) override;
    void setString(std::string_view key, std::string_view value) override;
    std::optional<PreferenceValue> find(std::string_view key) override;
    void clear() override;
    int raiseInt(std::string_view key, int atLeast) override;
    void refresh() override;
    void flush() override;
    // Writes out the queue and closes the file; after it the store keeps to memory.
    std::size_t finish() override;
    bool keepsChanges() const override { return keepsChanges_.load(); }

    // True once the file has been opened (or found not to open) and its values taken in.
    bool opened();

  private:
    struct Save {
        enum class Kind { Set, Raise, Clear };
        Kind kind = Kind::Set;
        std::string key;
        PreferenceValue value;
        std::uint64_t number = 0;
    };

    void run();
    void apply(const Save& save);
    void queue(Save save);
    // On the frame's thread: takes in a late open and the writer's log lines, without waiting.
    void poll();
    // With backendLock_ held: the file's values under this run's changes not yet written.
    void takeValues();
    void passLogLines();
    bool pending(std::string_view key) const;

    std::string path_;
    DeviceLog& log_;
    MemoryPreferenceStore cache_;
    // The number of the last save queued for each key, and of the last clear.
    std::map<std::string, std::uint64_t, std::less<>> lastQueued_;
    std::uint64_t lastClear_ = 0;
    std::uint64_t queued_ = 0;
    bool valuesTaken_ = false;
    std::size_t logLinesPassed_ = 0;

    // Guards the queue; held only for moments.
    std::mutex queueLock_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<Save> saves_;
    bool stopping_ = false;
    std::atomic<bool> giveUp_{false};
    std::atomic<std::uint64_t> written_{0};
    std::atomic<bool> backendReady_{false};
    // What the writer's store last said of itself; until it has opened, the benefit of the doubt.
    std::atomic<bool> keepsChanges_{true};
    // The writer's log lines so far, for the frame to see without taking the writer's lock.
    std::atomic<std::size_t> backendLogged_{0};

    // Held by the writer while it uses the store, by the frame while it reads the store's values.
    std::timed_mutex backendLock_;
    DeviceLog backendLog_;
    std::unique_ptr<SqlitePreferenceStore> backend_;
    std::size_t lost_ = 0;
    std::thread writer_;
};

}  // namespace ws
