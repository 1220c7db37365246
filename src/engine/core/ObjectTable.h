#pragma once

#include <cstdint>
#include <vector>

namespace ws {

// A small generation-checked handle: an index into the object table and the generation the slot
// had when the object was registered. A handle whose object has gone resolves to nothing, so a
// stale reference is detected instead of reaching freed memory.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(Handle, Handle) = default;
};

class Tracked;

// The table every scene object and component registers in for its lifetime. Main thread only.
// Lookups sit on every hot path (physics, routines, callbacks), so they are inline.
namespace objecttable {

struct Slot {
    Tracked* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stands for "no object"
    std::vector<std::uint32_t> free;
    std::uint32_t live = 0;
};

inline Table& table() {
    static Table t;
    return t;
}

Handle acquire(Tracked* object);
void release(Handle handle);

inline Tracked* find(Handle handle) {
    const Table& t = table();
    if (handle.index == 0 || handle.index >= t.slots.size()) {
        return nullptr;
    }
    const Slot& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

inline std::uint32_t liveCount() {
    return table().live;
}

}  // namespace objecttable

// Base of everything a Ref can point to: takes a slot on construction and frees it on destruction.
class Tracked {
  public:
    Tracked() : handle_(objecttable::acquire(this)) {}
    ~Tracked() { objecttable::release(handle_); }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    Handle handle() const { return handle_; }

  private:
    Handle handle_;
};

}  // namespace ws
