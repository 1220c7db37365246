#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DeviceLog.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"

namespace ws {

// The preferences of the WebAssembly builds, which have no SQLite: one small text file, a line
// per key ("int KEY VALUE" or "string KEY VALUE", key and string escaped), read whole when the
// store opens and rewritten whole on every set, so every write is on disk before the call
// returns. In the browser the file lives in the page's persistent storage, and the flush hook
// hands it to that storage after each write. Like the desktop store it never stops the game: a
// file it cannot read is moved aside, and a write that cannot be saved is logged and kept in
// memory. Log lines name keys and files, never values. The log must outlive the store.
class TextPreferenceStore final : public PreferenceStore {
  public:
    // Hands the written file to the storage behind it; false, with a reason, when that refuses.
    using Flush = std::function<bool(std::string& reason)>;

    TextPreferenceStore(std::string path, DeviceLog& log, Flush flush = {});

    int getInt(std::string_view key, int defaultValue) override;
    void setInt(std::string_view key, int value) override;
    std::string getString(std::string_view key) override;
    void setString(std::string_view key, std::string_view value) override;
    std::optional<PreferenceValue> find(std::string_view key) override;
    void clear() override;
    int raiseInt(std::string_view key, int atLeast) override;

    // For a file other copies of the game write too (the page's other tabs): the file has just
    // been replaced with what the storage holds, and this takes it in under this run's changes.
    // A key this run set keeps this run's value, unless it was raised and the file holds more;
    // every other key takes the file's. The merged values are written back to the file.
    void mergeStored();

    const std::string& path() const { return path_; }

    // The text of one file holding these values, and back; nullopt names the first bad line.
    static std::string format(MemoryPreferenceStore& values, const std::vector<std::string>& keys);
    static std::optional<std::size_t> parse(std::string_view text, MemoryPreferenceStore& into,
                                            std::vector<std::string>& keys);

  private:
    void load();
    void save(std::string_view key);
    void noteChange(std::string_view key, bool raised);

    std::string path_;
    DeviceLog& log_;
    Flush flush_;
    MemoryPreferenceStore values_;
    // Keys in the order first written, so the file reads the same after every rewrite.
    std::vector<std::string> keys_;
    // What this run set, and which of those were raised; whether it cleared the store.
    std::set<std::string, std::less<>> changed_;
    std::set<std::string, std::less<>> raised_;
    bool cleared_ = false;
};

}  // namespace ws
