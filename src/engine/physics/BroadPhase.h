#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Aabb.h"

namespace ws {

// Finds the pairs of boxes worth a closer look by sorting them along x and sweeping: each box is
// compared only with those whose x range begins inside its own. Pairs come out as (lower index,
// higher index), ordered by the first box's place along x, ties broken by index, so the same
// boxes always give the same list. The buffers are kept between calls: once they have grown to
// a scene's size, a call allocates nothing.
class BroadPhase {
  public:
    struct Pair {
        std::uint32_t a;
        std::uint32_t b;
        friend bool operator==(Pair, Pair) = default;
    };

    const std::vector<Pair>& findPairs(std::span<const Aabb> boxes);

  private:
    struct Endpoint {
        float minX;
        std::uint32_t index;
    };

    std::vector<Endpoint> order_;
    std::vector<Pair> pairs_;
};

}  // namespace ws
