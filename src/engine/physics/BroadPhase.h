#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Aabb.h"

namespace ws {

// Finds the pairs of boxes worth a closer look. The world is cut into bands along z, a few
// typical boxes wide; within each band the boxes are sorted along x and swept, so a box meets
// only its neighbours and the cost stays close to linear however wide the level grows. A box
// spanning many bands (a ground plane) is instead tested against every other box. While the
// boxes keep to their bands, as from one physics step to the next, the last call's sorted list
// is refreshed and re-sorted in linear time rather than rebuilt. Pairs come
// out as (lower index, higher index), sorted, so the same boxes always give the same list. The
// buffers are kept between calls: once grown to a scene's size, a call allocates nothing.
class BroadPhase {
  public:
    struct Pair {
        std::uint32_t a;
        std::uint32_t b;
        friend bool operator==(Pair, Pair) = default;
    };

    // A box reaching into more bands than this is tested against all others instead.
    static constexpr int kMaxBandsPerBox = 8;

    const std::vector<Pair>& findPairs(std::span<const Aabb> boxes);

  private:
    // Sorted by key: the band in the high half, the left edge's x in the low half, both as
    // order-preserving unsigned integers, so the sort compares single integers.
    struct Entry {
        std::uint64_t key;
        std::uint32_t band;
        std::uint32_t index;
    };

    // The bands a box reaches, first to last.
    struct Span {
        std::uint32_t first;
        std::uint32_t last;
        friend bool operator==(Span, Span) = default;
    };

    struct EntryOrder {
        bool operator()(const Entry& l, const Entry& r) const {
            return l.key < r.key || (l.key == r.key && l.index < r.index);
        }
    };

    static bool isLarge(Span s) { return s.last - s.first >= kMaxBandsPerBox; }
    static std::uint64_t keyOf(std::uint32_t band, const Aabb& box);
    std::uint32_t bandOf(float z) const;
    void rebuild(std::span<const Aabb> boxes);
    void replaceChanged(std::span<const Aabb> boxes);
    void sweepBands(std::span<const Aabb> boxes);
    void testLarge(std::span<const Aabb> boxes);

    float bandWidth_ = 0.0f;
    std::vector<float> scratch_;
    std::vector<Span> spans_;
    std::vector<std::uint32_t> changed_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> large_;
    std::vector<Pair> pairs_;
};

}  // namespace ws
