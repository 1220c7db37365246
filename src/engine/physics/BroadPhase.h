#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Aabb.h"

namespace ws {

// Finds the pairs of boxes worth a closer look, of which at least one moves: two boxes that
// both stand still never matter to the world (static scenery senses nothing), and most boxes of
// a level stand still. So the still boxes are kept out of the per-step work. They are filed once
// into a grid over the ground (x, z), cells a few typical boxes wide, and filed again only when
// one of them changes or the set of still boxes does; a box too big for the grid (a ground plane)
// goes in a short list of its own. Each step then visits only the moving boxes: they are kept in
// order along x from one step to the next (an insertion sort of a nearly sorted list is about
// linear) and swept against each other, and each looks up the grid cells it covers. Pairs come
// out as (lower index, higher index), sorted, so the same boxes always give the same list. The
// buffers are kept between calls: once grown to a scene's size, a call allocates nothing.
class BroadPhase {
  public:
    struct Pair {
        std::uint32_t a;
        std::uint32_t b;
        friend bool operator==(Pair, Pair) = default;
    };

    // A still box reaching into more cells than this along x or z goes in the list of big ones.
    static constexpr std::uint32_t kMaxCellsPerAxis = 8;
    // A moving box covering more cells than this is tested against every still box instead.
    static constexpr std::uint32_t kMaxQueryCells = 64;
    // With no more still boxes than this (a level's dozen), testing each beats any lookup.
    static constexpr std::size_t kFewStill = 24;

    // `moving[i]` is nonzero when box i may have moved since the last call. The caller vouches
    // that the first `knownSame` boxes and their flags are as they were at the last call, so
    // they are not compared again.
    const std::vector<Pair>& findPairs(std::span<const Aabb> boxes,
                                       std::span<const std::uint8_t> moving,
                                       std::size_t knownSame = 0);

  private:
    // The cells a box covers, first to last along each axis, as order-preserving integers.
    struct Cells {
        std::uint32_t x0, z0, x1, z1;
        std::uint32_t count() const { return (x1 - x0 + 1) * (z1 - z0 + 1); }
    };
    struct Entry {
        std::uint64_t cell;
        std::uint32_t index;
    };

    static std::uint64_t cellKey(std::uint32_t x, std::uint32_t z) {
        return (std::uint64_t{x} << 32) | z;
    }
    std::uint32_t cellOf(float v) const;
    Cells cellsOf(const Aabb& box) const;
    bool stillSetChanged(std::span<const Aabb> boxes, std::span<const std::uint8_t> moving,
                         std::size_t knownSame) const;
    void fileStill(std::span<const Aabb> boxes, std::span<const std::uint8_t> moving);
    void sortMovers(std::span<const Aabb> boxes);
    void sweepMovers(std::span<const Aabb> boxes);
    void queryStill(std::span<const Aabb> boxes, std::uint32_t mover);
    void add(std::uint32_t i, std::uint32_t j);

    float cellWidth_ = 1.0f;
    // What the still boxes were when last filed, index for index; moving ones are not compared.
    std::vector<Aabb> filedBoxes_;
    std::vector<std::uint8_t> filedMoving_;
    std::vector<Cells> cells_;
    std::vector<Entry> grid_;  // sorted by (cell, index)
    std::vector<std::uint32_t> still_;
    std::vector<std::uint32_t> big_;
    std::vector<std::uint32_t> movers_;  // kept in order of min.x
    std::vector<float> scratch_;
    std::vector<Pair> pairs_;
};

}  // namespace ws
