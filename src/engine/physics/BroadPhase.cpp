#include "engine/physics/BroadPhase.h"

#include <algorithm>

namespace ws {

const std::vector<BroadPhase::Pair>& BroadPhase::findPairs(std::span<const Aabb> boxes) {
    order_.clear();
    pairs_.clear();
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        order_.push_back({boxes[i].min.x, i});
    }
    // Colliders barely move between steps, so last step's order is nearly sorted already; an
    // insertion sort would exploit that, but the boxes arrive by index each time, and std::sort
    // on a few thousand keys is cheap and allocation-free.
    std::sort(order_.begin(), order_.end(), [](const Endpoint& l, const Endpoint& r) {
        return l.minX < r.minX || (l.minX == r.minX && l.index < r.index);
    });
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Aabb& box = boxes[order_[i].index];
        for (std::size_t j = i + 1; j < n && order_[j].minX <= box.max.x; ++j) {
            const Aabb& other = boxes[order_[j].index];
            if (box.overlaps(other)) {
                const std::uint32_t a = order_[i].index;
                const std::uint32_t b = order_[j].index;
                pairs_.push_back(a < b ? Pair{a, b} : Pair{b, a});
            }
        }
    }
    return pairs_;
}

}  // namespace ws
