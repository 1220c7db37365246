/*
 * Replaces the plain and array forms of global operator new and delete so that allocations and
 * live heap bytes are tallied in two atomics, which the two accessors read. Relaxed ordering
 * suffices because the counters only have to add up, not order other memory.
 */
#include "AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> gAllocations{0};
std::atomic<std::int64_t> gLiveBytes{0};

void release(void* p) noexcept {
    if (p) {
        // The size has to be read while the block is still allocated; it takes back what operator
        // new added.
        gLiveBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)),
                             std::memory_order_relaxed);
        std::free(p);
    }
}
}  // namespace

namespace ws::bench {
std::uint64_t allocations() {
    return gAllocations.load(std::memory_order_relaxed);
}
std::int64_t liveBytes() {
    return gLiveBytes.load(std::memory_order_relaxed);
}
}  // namespace ws::bench

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhaustion here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) {
        gLiveBytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p)),
                             std::memory_order_relaxed);
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}
