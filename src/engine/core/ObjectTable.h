#pragma once

#include <cstdint>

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
namespace objecttable {
Handle acquire(Tracked* object);
void release(Handle handle);
Tracked* find(Handle handle);
std::uint32_t liveCount();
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
