#include "engine/core/ObjectTable.h"

#include <cassert>
#include <vector>

namespace ws::objecttable {
namespace {

struct Slot {
    Tracked* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stands for "no object"
    std::vector<std::uint32_t> free;
    std::uint32_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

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
    ++slot.generation;
    t.free.push_back(handle.index);
    --t.live;
}

Tracked* find(Handle handle) {
    const Table& t = table();
    if (handle.index == 0 || handle.index >= t.slots.size()) {
        return nullptr;
    }
    const Slot& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

std::uint32_t liveCount() {
    return table().live;
}

}  // namespace ws::objecttable
