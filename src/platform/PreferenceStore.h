#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ws {

// What one stored preference holds. Each value keeps the type it was written with.
using PreferenceValue = std::variant<int, std::string>;

// The persistent key/value store the game keeps its progress and settings in. Every write is
// durable at once. Reading a key with the other type than it was stored with gives the default.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    virtual int getInt(std::string_view key, int defaultValue) = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    // Empty when absent or stored as an int.
    virtual std::string getString(std::string_view key) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    // The stored value with its type, or nothing when the key is absent (for tools and tests).
    virtual std::optional<PreferenceValue> find(std::string_view key) = 0;
    // Removes every key.
    virtual void clear() = 0;

    // Raises the int at key to at least atLeast against the value stored at this moment, which
    // another copy of the game may have raised meanwhile, and returns what the key holds after.
    // A value of the other type counts as absent. Progress goes up through this, never down.
    virtual int raiseInt(std::string_view key, int atLeast) {
        const std::optional<PreferenceValue> stored = find(key);
        const int* number = stored ? std::get_if<int>(&*stored) : nullptr;
        if (number != nullptr && *number >= atLeast) {
            return *number;
        }
        setInt(key, atLeast);
        return atLeast;
    }
    // Takes in what other copies of the game saved since this store last looked; a store no one
    // else writes has nothing to do. Called before reading a value to change it, and when a
    // screen that shows stored values opens.
    virtual void refresh() {}
    // Called at the end of each frame. A store that writes on a thread of its own hands the
    // frame's saves over here, once, rather than at each set.
    virtual void endFrame() {}
    // Waits until every write so far has been handed to the disk; a store that writes before
    // each set returns has nothing to wait for. Called when the game loses the focus.
    virtual void flush() {}
    // Makes a last try at every save that has not landed, then closes the store; returns how
    // many could not land (each is logged by key). Called once, when the game ends.
    virtual std::size_t finish() { return 0; }
    // False while this run's changes cannot reach lasting storage (the file could not be opened
    // for writing), so the game can tell the player.
    virtual bool keepsChanges() const { return true; }
};

}  // namespace ws
