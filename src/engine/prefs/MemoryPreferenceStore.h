#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/PreferenceStore.h"

namespace ws {

// Preferences held only for the life of the process: the scenario runner's default store, the
// backend of tests, and the read cache behind the on-disk store. Lookups take the key as a view,
// so reading or overwriting an existing key allocates nothing.
class MemoryPreferenceStore final : public PreferenceStore {
  public:
    int getInt(std::string_view key, int defaultValue) override;
    void setInt(std::string_view key, int value) override;
    std::string getString(std::string_view key) override;
    void setString(std::string_view key, std::string_view value) override;
    std::optional<PreferenceValue> find(std::string_view key) override;
    void clear() override;

    std::size_t size() const { return values_.size(); }
    // Calls f(key, value) for every key, in key order.
    template <typename F>
    void forEach(F&& f) const {
        for (const auto& [key, value] : values_) {
            f(key, value);
        }
    }
    // The value held for key, or null; valid until the key is next written or removed.
    const PreferenceValue* peek(std::string_view key) const;

  private:
    std::map<std::string, PreferenceValue, std::less<>> values_;
};

}  // namespace ws
