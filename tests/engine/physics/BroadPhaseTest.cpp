#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/physics/BroadPhase.h"

namespace ws {
namespace {

std::vector<Aabb> scatter(std::size_t n, float spread, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> at(0.0f, spread);
    std::uniform_real_distribution<float> size(0.1f, 4.0f);
    std::vector<Aabb> boxes;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 lo(at(rng), at(rng) * 0.1f, at(rng));
        boxes.push_back({lo, lo + glm::vec3(size(rng), size(rng), size(rng))});
    }
    return boxes;
}

TEST(BroadPhase, FindsExactlyTheOverlappingPairs) {
    struct Case {
        std::size_t count;
        float spread;
        std::vector<Aabb> extra;
    };
    const Case cases[] = {
        {0, 1, {}},
        {2, 1, {}},
        {50, 20, {}},
        {500, 60, {}},
        // Equal left edges, a box inside another and one touching only at a face.
        {0,
         1,
         {{{0, 0, 0}, {1, 1, 1}},
          {{0, 0, 0}, {2, 2, 2}},
          {{0.2f, 0.2f, 0.2f}, {0.3f, 0.3f, 0.3f}},
          {{2, 0, 0}, {3, 1, 1}},
          {{3.5f, 0, 0}, {4, 1, 1}}}},
    };
    BroadPhase broad;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<Aabb> boxes = scatter(c.count, c.spread, 7);
        boxes.insert(boxes.end(), c.extra.begin(), c.extra.end());
        std::vector<BroadPhase::Pair> expected;
        for (std::uint32_t i = 0; i < boxes.size(); ++i) {
            for (std::uint32_t j = i + 1; j < boxes.size(); ++j) {
                if (boxes[i].overlaps(boxes[j])) {
                    expected.push_back({i, j});
                }
            }
        }
        std::vector<BroadPhase::Pair> got = broad.findPairs(boxes);
        const auto byIndex = [](auto l, auto r) { return l.a < r.a || (l.a == r.a && l.b < r.b); };
        for (const auto& p : got) {
            EXPECT_LT(p.a, p.b);
        }
        std::sort(got.begin(), got.end(), byIndex);
        EXPECT_EQ(got, expected);
    }
}

TEST(BroadPhase, SameBoxesGiveTheSameOrderAndAReusedBufferNeedsNoGrowth) {
    const std::vector<Aabb> boxes = scatter(300, 40, 3);
    BroadPhase broad;
    const std::vector<BroadPhase::Pair> first = broad.findPairs(boxes);
    const auto* storage = broad.findPairs(boxes).data();
    EXPECT_EQ(broad.findPairs(boxes), first);
    EXPECT_EQ(broad.findPairs(boxes).data(), storage);
}

}  // namespace
}  // namespace ws
