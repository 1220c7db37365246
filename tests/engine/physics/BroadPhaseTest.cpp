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

// Every overlapping pair of which at least one box moves.
std::vector<BroadPhase::Pair> bruteForce(const std::vector<Aabb>& boxes,
                                         const std::vector<std::uint8_t>& moving) {
    std::vector<BroadPhase::Pair> pairs;
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        for (std::uint32_t j = i + 1; j < boxes.size(); ++j) {
            if ((moving[i] || moving[j]) && boxes[i].overlaps(boxes[j])) {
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

TEST(BroadPhase, FindsExactlyTheOverlappingPairsWithAMovingBox) {
    struct Case {
        const char* name;
        std::size_t count;
        float spread;
        int movingOneIn;          // 1: all move; 0: none do
        std::vector<Aabb> extra;  // still boxes added after the scattered ones
    };
    const Case cases[] = {
        {"empty", 0, 1, 1, {}},
        {"two", 2, 1, 2, {}},
        {"all moving", 50, 20, 1, {}},
        {"none moving", 200, 20, 0, {}},
        {"a few moving among many", 500, 60, 20, {}},
        {"half moving, crowded", 300, 15, 2, {}},
        // Ground planes under everything: too big for the grid of still boxes.
        {"ground planes",
         300,
         50,
         5,
         {{{-10, -1, -10}, {600, 0.5f, 600}}, {{-5, -1, -5}, {70, 0, 70}}}},
        // Equal left edges, a box inside another and one touching only at a face.
        {"edges",
         0,
         1,
         1,
         {{{0, 0, 0}, {1, 1, 1}},
          {{0, 0, 0}, {2, 2, 2}},
          {{0.2f, 0.2f, 0.2f}, {0.3f, 0.3f, 0.3f}},
          {{2, 0, 0}, {3, 1, 1}},
          {{3.5f, 0, 0}, {4, 1, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BroadPhase broad;
        std::vector<Aabb> boxes = scatter(c.count, c.spread, 7);
        std::vector<std::uint8_t> moving(boxes.size());
        for (std::size_t i = 0; i < moving.size(); ++i) {
            moving[i] = c.movingOneIn > 0 && i % static_cast<std::size_t>(c.movingOneIn) == 0;
        }
        boxes.insert(boxes.end(), c.extra.begin(), c.extra.end());
        moving.resize(boxes.size(), c.extra.size() > 0 && c.count == 0);
        // Moving boxes drift further each round, crossing cells; in some rounds a still box is
        // moved by hand or a box starts or stops moving, which files the still ones again.
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> drift(-0.6f, 0.6f);
        for (int round = 0; round < 8; ++round) {
            SCOPED_TRACE(round);
            EXPECT_EQ(sorted(broad.findPairs(boxes, moving)), bruteForce(boxes, moving));
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                if (moving[i]) {
                    const glm::vec3 by(drift(rng), drift(rng),
                                       drift(rng) * static_cast<float>(round));
                    boxes[i] = {boxes[i].min + by, boxes[i].max + by};
                }
            }
            // A still box put by hand onto a moving one, far from the cells it was filed in.
            const auto mover = std::find(moving.begin(), moving.end(), 1);
            const auto still = std::find(moving.begin(), moving.end(), 0);
            if (round == 3 && mover != moving.end() && still != moving.end()) {
                boxes[static_cast<std::size_t>(still - moving.begin())] =
                    boxes[static_cast<std::size_t>(mover - moving.begin())].grown(0.1f);
            }
            if (round == 5 && boxes.size() > 1) {
                moving[1] = !moving[1];
            }
        }
    }
}

TEST(BroadPhase, SameBoxesGiveTheSameOrderAndAReusedBufferNeedsNoGrowth) {
    const std::vector<Aabb> boxes = scatter(300, 40, 3);
    std::vector<std::uint8_t> moving(boxes.size());
    for (std::size_t i = 0; i < moving.size(); i += 4) {
        moving[i] = 1;
    }
    BroadPhase broad;
    const std::vector<BroadPhase::Pair> first = broad.findPairs(boxes, moving);
    const auto* storage = broad.findPairs(boxes, moving).data();
    EXPECT_EQ(broad.findPairs(boxes, moving), first);
    EXPECT_EQ(broad.findPairs(boxes, moving).data(), storage);
}

}  // namespace
}  // namespace ws
