/*
 * Keeps preferences in one ordered map from key to a variant, so a key holds a number or text,
 * whichever was written last, and a read of the other kind counts as a miss. Nothing here locks,
 * so threads sharing a store must take turns.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

namespace ws {

int MemoryPreferenceStore::getInt(std::string_view key, int defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    // Text is not converted: after setString("a", "5"), getInt("a", 3) gives 3.
    const int* stored = std::get_if<int>(&it->second);
    return stored != nullptr ? *stored : defaultValue;
}

void MemoryPreferenceStore::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        // The key is copied into a string only here, when it is new.
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
}

std::string MemoryPreferenceStore::getString(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return {};
    }
    // A number reads as empty text, just like an absent key; find tells them apart.
    const std::string* stored = std::get_if<std::string>(&it->second);
    return stored != nullptr ? *stored : std::string();
}

void MemoryPreferenceStore::setString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
        return;
    }
    // Assigning into a string that is already there reuses its buffer when the new text fits.
    if (std::string* stored = std::get_if<std::string>(&it->second)) {
        stored->assign(value);
    } else {
        it->second = std::string(value);
    }
}

std::optional<PreferenceValue> MemoryPreferenceStore::find(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

const PreferenceValue* MemoryPreferenceStore::peek(std::string_view key) const {
    auto it = values_.find(key);
    // Map nodes stay put, so adding other keys leaves this pointer good.
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryPreferenceStore::clear() {
    values_.clear();
}

}  // namespace ws
