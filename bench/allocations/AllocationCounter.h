#pragma once

#include <cstdint>

namespace ws::bench {

// Heap allocations made by this process so far. The benchmark binary replaces the global
// operator new (AllocationCounter.cpp) to count them, so a steady-state frame can report how many
// it made.
std::uint64_t allocations();
// Bytes the heap holds for live allocations made through operator new, as malloc sized them:
// the difference across a call is what the call's result keeps.
std::int64_t liveBytes();

}  // namespace ws::bench
