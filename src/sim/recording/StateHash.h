#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace ws {
class Engine;
}

namespace ws::sim {

// A fingerprint of everything a session's outcome consists of: every scene object's name, tag,
// active flags and transform, every component's class, enabled flag and registered fields, the
// clocks, time scale and master volume, the picked level and the saved preferences. Two sessions
// that give the same hash ended in the same state, bit for bit as far as the fields show it.
// Whoever was flying is not part of the outcome: components of the `ignored` classes (an
// autopilot, the recorded controls standing in for it) are left out.
class StateHash {
  public:
    static std::uint64_t of(Engine& engine, std::initializer_list<std::string_view> ignored = {});
    // The pilots a replay swaps for one another.
    static std::uint64_t ofOutcome(Engine& engine);
};

}  // namespace ws::sim
