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

std::vector<BroadPhase::Pair> bruteForce(const std::vector<Aabb>& boxes) {
    std::vector<BroadPhase::Pair> pairs;
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        for (std::uint32_t j = i + 1; j < boxes.size(); ++j) {
            if (boxes[i].overlaps(boxes[j])) {
                pairs.push_back({i, j});
            }
        }
    }
    return pairs;
}

std::vector<BroadPhase::Pair> sorted(std::vector<BroadPhase::Pair> pairs) {
    for (const auto& p : pairs) {
        EXPECT_LT(p.a, p.b);
    }
    std::sort(pairs.begin(), pairs.end(),
              [](auto l, auto r) { return l.a < r.a || (l.a == r.a && l.b < r.b); });
    return pairs;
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
        // A ground plane under everything, tested against all the others.
        {300, 50, {{{-10, -1, -10}, {60, 0.5f, 60}}, {{-5, -1, -5}, {70, 0, 70}}}},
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
        // The first call sorts from scratch; the drifting ones after it reuse that order, until
        // boxes cross into other bands.
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> drift(-0.6f, 0.6f);
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(round);
            EXPECT_EQ(sorted(broad.findPairs(boxes)), bruteForce(boxes));
            for (std::size_t i = 0; i < boxes.size(); i += 3) {
                const glm::vec3 by(drift(rng), drift(rng), drift(rng) * round);
                boxes[i] = {boxes[i].min + by, boxes[i].max + by};
            }
        }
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
