#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/DeviceLog.h"
#include "engine/prefs/PendingSaves.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "platform/PreferenceStore.h"

namespace ws {

// The window's preference store: the SQLite store run on a writer thread of its own, so a save
// never waits on the frame for the disk or for another copy's lock. This thread holds every value
// and answers reads from memory at once. A set changes the value here and marks the key; at the
// end of the frame the marked keys go, one save each however often they were set, into a
// hand-over the writer empties on its own (see PendingSaves). So a save costs the frame a write
// into a map, and the frame a few stores once: no lock, no system call, no allocation in steady
// state. The writer looks for saves every kPickUp (after kDoze with none it sleeps until a frame
// hands it some) and writes them in the order made; a save is
// durable by the end of its frame, kPickUp and its commit (some 40 ms in all), unless another
// program holds the file. Opening waits about a second at most: past that the game runs on what
// it has (the defaults) while the writer keeps trying, and the file's values are taken in once
// it opens, under any change made meanwhile. flush() hands over and waits for every save made;
// closing (finish(), the destructor) writes them all out. The writer's log lines reach the log
// on the frame's thread. The log must outlive the store.
class BackgroundPreferenceStore final : public PreferenceStore {
  public:
    static constexpr std::chrono::milliseconds kStartWait{1000};
    // How often the writer looks for the saves frames have handed over. With the frame itself
    // and the commit, it bounds how long a save lives only in memory, where a crash loses it.
    static constexpr std::chrono::milliseconds kPickUp{20};
    // After this long with nothing to write the writer stops looking and sleeps until the next
    // frame that hands it saves wakes it, so an idle game costs no wake-ups.
    static constexpr std::chrono::milliseconds kDoze{1000};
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
    void endFrame() override;
    void flush() override;
    // Writes out every save made and closes the file; after it the store keeps to memory.
    std::size_t finish() override;
    bool keepsChanges() const override { return keepsChanges_.load(); }

    // True once the file has been opened (or found not to open) and its values taken in.
    bool opened();

  private:
    // A value as this thread knows it. A key once known is kept (a clear marks it absent), so
    // the saves in the writer's hands can name it by its place here.
    struct Known {
        PreferenceValue value;
        bool present = false;
        // Changed in this frame: listed in changed_, to be set to the value, then raised.
        bool listed = false;
        bool set = false;
        std::optional<int> raise;
        // The number of the last save of this key handed to the writer.
        std::uint64_t saved = 0;
    };
    using Entry = std::pair<const std::string, Known>;
    // The saves of one key taken from one pick-up, as the writer makes them.
    struct Pending {
        std::optional<PreferenceValue> set;
        std::optional<int> raise;
        std::uint64_t order = 0;
    };

    void run();
    // On the writer's thread: writes what one pick-up took, in order.
    void write(const std::vector<PendingSaves::Save>& saves);
    // With backendLock_ held: what the frame may read of the writer's store without the lock.
    void noteBackend();
    // On the frame's thread: takes in a late open and the writer's log lines, without waiting.
    void poll();
    // A set of either kind: the value here at once, the key marked for the end of the frame.
    template <typename Value>
    void set(std::string_view key, Value value);
    // The entry for key, made absent when new; the frame's thread only.
    Entry& know(std::string_view key);
    // Marks the entry to be saved at the end of the frame, unless the store keeps to memory.
    bool change(Entry& entry);
    // With backendLock_ held: the file's values under this run's changes not yet written.
    void takeValues();
    void passLogLines();
    bool pending(const Known& known) const { return known.listed || known.saved > written_.load(); }

    // The frame's own, kept apart from what the writer writes, so that a save finds them in
    // its core's cache.
    std::string path_;
    DeviceLog& log_;
    std::map<std::string, Known, std::less<>> values_;
    // What this frame changed, in the order first changed; a clear made in it comes first.
    std::vector<Entry*> changed_;
    bool clearChanged_ = false;
    // The number of the last clear, and of the last save, handed to the writer.
    std::uint64_t lastClear_ = 0;
    std::uint64_t queued_ = 0;
    bool valuesTaken_ = false;
    // From the start until finish(): saves go to the writer.
    bool writing_ = false;
    std::size_t logLinesPassed_ = 0;

    // Written by the writer, seldom, and read by the frame at each call.
    alignas(64) std::atomic<bool> backendReady_{false};
    // What the writer's store last said of itself; until it has opened, the benefit of the doubt.
    std::atomic<bool> keepsChanges_{true};
    // The writer's log lines so far, for the frame to see without taking the writer's lock.
    std::atomic<std::size_t> backendLogged_{0};

    // Guards the writer's wake-ups; held only for moments, never by a save.
    alignas(64) std::mutex queueLock_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    bool flushWanted_ = false;
    bool wakeWanted_ = false;
    // Set by the writer while it sleeps past kDoze; the frame reads it once per frame it saves.
    std::atomic<bool> dozing_{false};
    bool stopping_ = false;
    std::atomic<bool> giveUp_{false};
    std::atomic<std::uint64_t> written_{0};

    PendingSaves saves_;

    // Held by the writer while it uses the store, by the frame while it reads the store's values.
    alignas(64) std::timed_mutex backendLock_;
    DeviceLog backendLog_;
    std::unique_ptr<SqlitePreferenceStore> backend_;
    std::size_t lost_ = 0;
    // The writer's own: what the last pick-up took.
    std::vector<PendingSaves::Save> taken_;
    std::thread writer_;
};

}  // namespace ws
