/*
 * Hands out and takes back slots in the object table, reusing the most recently freed slot before
 * the table grows.
 */
#include "engine/core/ObjectTable.h"

#include <cassert>
#include <vector>

namespace ws::objecttable {

Handle acquire(Tracked* object) {
    Table& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = object;
    ++t.live;
    return {index, t.slots[index].generation};
}

void release(Handle handle) {
    Table& t = table();
    assert(handle.index != 0 && handle.index < t.slots.size());
    if (handle.index == 0 || handle.index >= t.slots.size()) {
        return;
    }
    Slot& slot = t.slots[handle.index];
    if (slot.generation != handle.generation) {
        return;
    }
    slot.object = nullptr;
    // Makes handles to the old object stale before the slot is reused: one issued at generation 1
    // no longer matches 2, and releasing it again does nothing.
    ++slot.generation;
    t.free.push_back(handle.index);
    --t.live;
}

}  // namespace ws::objecttable
