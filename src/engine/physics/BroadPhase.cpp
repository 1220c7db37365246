#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>
#include "engine/core/Portability.h"

namespace ws {

namespace {

std::uint32_t orderedBits(float x) {
    const auto bits = port::bit_cast<std::uint32_t>(x);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

}  // namespace

std::uint32_t BroadPhase::bandOf(float z) const {
    const double band = std::floor(static_cast<double>(z) / static_cast<double>(bandWidth_));
    return static_cast<std::uint32_t>(std::clamp(band, -1.0e9, 1.0e9) + 2.0e9);
}

std::uint64_t BroadPhase::keyOf(std::uint32_t band, const Aabb& box) {
    return (std::uint64_t{band} << 32) | orderedBits(box.min.x);
}

void BroadPhase::replaceChanged(std::span<const Aabb> boxes) {
    if (changed_.empty()) {
        return;
    }
    // changed_ is in index order, so a binary search tells whether an entry's box moved.
    std::erase_if(entries_, [&](const Entry& e) {
        return std::binary_search(changed_.begin(), changed_.end(), e.index);
    });
    for (const std::uint32_t i : changed_) {
        for (std::uint32_t band = spans_[i].first; band <= spans_[i].last; ++band) {
            entries_.push_back({keyOf(band, boxes[i]), band, i});
        }
    }
}

const std::vector<BroadPhase::Pair>& BroadPhase::findPairs(std::span<const Aabb> boxes) {
    pairs_.clear();
    if (boxes.size() < 2) {
        entries_.clear();
        spans_.clear();
        large_.clear();
        return pairs_;
    }
    // Bands a few median boxes wide: a giant or two cannot stretch them.
    scratch_.clear();
    for (const Aabb& box : boxes) {
        scratch_.push_back(box.max.z - box.min.z);
    }
    const auto middle = scratch_.begin() + static_cast<std::ptrdiff_t>(scratch_.size() / 2);
    std::nth_element(scratch_.begin(), middle, scratch_.end());
    const float width = std::max(4.0f * *middle, 1e-3f);

    // Between steps boxes move a little and few change band: last step's list then needs only
    // those few replaced and its keys refreshed, and an insertion sort puts the nearly sorted
    // list in order in about linear time.
    bool reuse = width == bandWidth_ && spans_.size() == boxes.size();
    bandWidth_ = width;
    changed_.clear();
    for (std::uint32_t i = 0; i < boxes.size() && reuse; ++i) {
        const Span now{bandOf(boxes[i].min.z), bandOf(boxes[i].max.z)};
        if (now != spans_[i]) {
            reuse = !isLarge(now) && !isLarge(spans_[i]);
            spans_[i] = now;
            changed_.push_back(i);
        }
    }
    if (!reuse) {
        rebuild(boxes);
    } else {
        replaceChanged(boxes);
        for (Entry& e : entries_) {
            e.key = keyOf(e.band, boxes[e.index]);
        }
        for (std::size_t i = 1; i < entries_.size(); ++i) {
            const Entry moving = entries_[i];
            std::size_t j = i;
            for (; j > 0 && EntryOrder{}(moving, entries_[j - 1]); --j) {
                entries_[j] = entries_[j - 1];
            }
            entries_[j] = moving;
        }
    }
    sweepBands(boxes);
    testLarge(boxes);
    std::sort(pairs_.begin(), pairs_.end(),
              [](Pair l, Pair r) { return l.a < r.a || (l.a == r.a && l.b < r.b); });
    return pairs_;
}

void BroadPhase::rebuild(std::span<const Aabb> boxes) {
    entries_.clear();
    spans_.clear();
    large_.clear();
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        const Span span{bandOf(boxes[i].min.z), bandOf(boxes[i].max.z)};
        spans_.push_back(span);
        if (isLarge(span)) {
            large_.push_back(i);
            continue;
        }
        for (std::uint32_t band = span.first; band <= span.last; ++band) {
            entries_.push_back({keyOf(band, boxes[i]), band, i});
        }
    }
    std::sort(entries_.begin(), entries_.end(), EntryOrder{});
}

void BroadPhase::sweepBands(std::span<const Aabb> boxes) {
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& e = entries_[i];
        const Aabb& box = boxes[e.index];
        for (std::size_t j = i + 1; j < n && entries_[j].band == e.band; ++j) {
            const std::uint32_t k = entries_[j].index;
            const Aabb& other = boxes[k];
            if (other.min.x > box.max.x) {
                break;
            }
            // Two boxes sharing several bands meet in each; only the band where their overlap
            // begins reports them.
            if (box.overlaps(other) && std::max(spans_[e.index].first, spans_[k].first) == e.band) {
                pairs_.push_back(e.index < k ? Pair{e.index, k} : Pair{k, e.index});
            }
        }
    }
}

void BroadPhase::testLarge(std::span<const Aabb> boxes) {
    for (std::size_t k = 0; k < large_.size(); ++k) {
        const std::uint32_t l = large_[k];
        for (std::uint32_t i = 0; i < boxes.size(); ++i) {
            // Large against large once, from the earlier one in the list.
            const bool otherLarge = std::binary_search(large_.begin(), large_.end(), i);
            if (i == l || (otherLarge && i < l) || !boxes[l].overlaps(boxes[i])) {
                continue;
            }
            pairs_.push_back(l < i ? Pair{l, i} : Pair{i, l});
        }
    }
}

}  // namespace ws
