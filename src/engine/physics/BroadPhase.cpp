/*
 * Pairs up overlapping boxes by running the moving ones against each other and against a grid of
 * still ones. findPairs refiles the still boxes first if they differ, which also rebuilds the
 * mover list, then sorts the movers, sweeps them and queries the still boxes for each. That order
 * matters: the sweep depends on the sort, and the queries depend on the grid matching the current
 * boxes.
 */
#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>

namespace ws {

std::uint32_t BroadPhase::cellOf(float v) const {
    const double cell = std::floor(static_cast<double>(v) / static_cast<double>(cellWidth_));
    // A NaN lands in cell 0 rather than anywhere the cast would put it.
    const double clamped = std::isnan(cell) ? 0.0 : std::clamp(cell, -1.0e9, 1.0e9);
    // The shift moves -1e9..1e9 to 1e9..3e9, which fits 32 unsigned bits and keeps the order, so
    // cell -1 becomes 1999999999 and subtracting two cells still gives their distance.
    return static_cast<std::uint32_t>(clamped + 2.0e9);
}

BroadPhase::Cells BroadPhase::cellsOf(const Aabb& box) const {
    return {cellOf(box.min.x), cellOf(box.min.z), cellOf(box.max.x), cellOf(box.max.z)};
}

bool BroadPhase::stillSetChanged(std::span<const Aabb> boxes, std::span<const std::uint8_t> moving,
                                 std::size_t knownSame) const {
    if (boxes.size() != filedBoxes_.size()) {
        return true;
    }
    for (std::size_t i = knownSame; i < boxes.size(); ++i) {
        if ((moving[i] != 0) != (filedMoving_[i] != 0)) {
            return true;
        }
        const Aabb& now = boxes[i];
        const Aabb& then = filedBoxes_[i];
        // Movers' boxes are skipped because each call reads them afresh; only still ones have
        // their positions stored in the grid.
        if (!moving[i] && (now.min != then.min || now.max != then.max)) {
            return true;
        }
    }
    return false;
}

void BroadPhase::fileStill(std::span<const Aabb> boxes, std::span<const std::uint8_t> moving) {
    filedBoxes_.assign(boxes.begin(), boxes.end());
    filedMoving_.assign(moving.begin(), moving.end());
    still_.clear();
    movers_.clear();
    scratch_.clear();
    for (std::uint32_t i = 0; i < boxes.size(); ++i) {
        if (moving[i]) {
            movers_.push_back(i);
        } else {
            still_.push_back(i);
            scratch_.push_back(
                std::max(boxes[i].max.x - boxes[i].min.x, boxes[i].max.z - boxes[i].min.z));
        }
    }
    // Cells a few median boxes wide: a giant or two cannot stretch them.
    float width = 1.0f;
    if (!scratch_.empty()) {
        const auto middle = scratch_.begin() + static_cast<std::ptrdiff_t>(scratch_.size() / 2);
        // Only the median is needed, so a partial sort is enough. Sides of 1, 2 and 500 give 2,
        // hence cells 8 wide.
        std::nth_element(scratch_.begin(), middle, scratch_.end());
        width = *middle;
    }
    // The lower limit keeps cellOf from dividing by zero when the boxes have no extent on the
    // ground.
    cellWidth_ = std::isfinite(width) ? std::max(4.0f * width, 1e-3f) : 1.0f;

    // Indexed by box, not by position in still_; the slots of movers are left unset and are not
    // read.
    cells_.resize(boxes.size());
    grid_.clear();
    big_.clear();
    for (const std::uint32_t i : still_) {
        const Cells c = cellsOf(boxes[i]);
        cells_[i] = c;
        // The difference is one less than the cells covered, so eight cells are filed and nine go
        // to big_. A box with max below min wraps to a huge difference and goes there too, which
        // keeps the loops below short.
        if (c.x1 - c.x0 >= kMaxCellsPerAxis || c.z1 - c.z0 >= kMaxCellsPerAxis) {
            big_.push_back(i);
            continue;
        }
        for (std::uint32_t x = c.x0; x <= c.x1; ++x) {
            for (std::uint32_t z = c.z0; z <= c.z1; ++z) {
                grid_.push_back({cellKey(x, z), i});
            }
        }
    }
    std::sort(grid_.begin(), grid_.end(), [](const Entry& l, const Entry& r) {
        return l.cell < r.cell || (l.cell == r.cell && l.index < r.index);
    });
}

void BroadPhase::sortMovers(std::span<const Aabb> boxes) {
    for (std::size_t i = 1; i < movers_.size(); ++i) {
        const std::uint32_t m = movers_[i];
        const float x = boxes[m].min.x;
        std::size_t j = i;
        for (; j > 0 && boxes[movers_[j - 1]].min.x > x; --j) {
            movers_[j] = movers_[j - 1];
        }
        movers_[j] = m;
    }
}

void BroadPhase::add(std::uint32_t i, std::uint32_t j) {
    pairs_.push_back(i < j ? Pair{i, j} : Pair{j, i});
}

void BroadPhase::sweepMovers(std::span<const Aabb> boxes) {
    for (std::size_t i = 0; i < movers_.size(); ++i) {
        const Aabb& box = boxes[movers_[i]];
        for (std::size_t j = i + 1; j < movers_.size(); ++j) {
            const Aabb& other = boxes[movers_[j]];
            // Movers are in order of min.x, so all later ones start beyond this box as well.
            // Equality does not stop the sweep, since touching boxes count as overlapping.
            if (other.min.x > box.max.x) {
                break;
            }
            if (box.overlaps(other)) {
                add(movers_[i], movers_[j]);
            }
        }
    }
}

void BroadPhase::queryStill(std::span<const Aabb> boxes, std::uint32_t mover) {
    const Aabb& box = boxes[mover];
    const Cells c = still_.size() <= kFewStill ? Cells{} : cellsOf(box);
    // Each axis is checked before count(), whose 32-bit product could wrap: 65536 by 65536 cells
    // would come out as 0.
    if (still_.size() <= kFewStill || c.x1 - c.x0 >= kMaxQueryCells ||
        c.z1 - c.z0 >= kMaxQueryCells || c.count() > kMaxQueryCells) {
        for (const std::uint32_t s : still_) {
            if (box.overlaps(boxes[s])) {
                add(mover, s);
            }
        }
        return;
    }
    for (std::uint32_t x = c.x0; x <= c.x1; ++x) {
        for (std::uint32_t z = c.z0; z <= c.z1; ++z) {
            const std::uint64_t key = cellKey(x, z);
            auto it = std::lower_bound(grid_.begin(), grid_.end(), key,
                                       [](const Entry& e, std::uint64_t k) { return e.cell < k; });
            for (; it != grid_.end() && it->cell == key; ++it) {
                const std::uint32_t s = it->index;
                // A still box sharing several cells with the mover is met in each; only the
                // cell where their overlap begins reports it.
                const Cells& sc = cells_[s];
                // With the mover on columns 3 to 5 and the still box on 4 to 6, column 4 reports
                // the pair and column 5 stays silent.
                if (x == std::max(c.x0, sc.x0) && z == std::max(c.z0, sc.z0) &&
                    box.overlaps(boxes[s])) {
                    add(mover, s);
                }
            }
        }
    }
    // Big boxes were never put in the grid, so this adds no pair twice.
    for (const std::uint32_t s : big_) {
        if (box.overlaps(boxes[s])) {
            add(mover, s);
        }
    }
}

const std::vector<BroadPhase::Pair>& BroadPhase::findPairs(std::span<const Aabb> boxes,
                                                           std::span<const std::uint8_t> moving,
                                                           std::size_t knownSame) {
    pairs_.clear();
    if (stillSetChanged(boxes, moving, knownSame)) {
        fileStill(boxes, moving);
    }
    // Without refiling, movers_ still has the last call's order, which is what makes this sort
    // cheap.
    sortMovers(boxes);
    sweepMovers(boxes);
    for (const std::uint32_t m : movers_) {
        queryStill(boxes, m);
    }
    std::sort(pairs_.begin(), pairs_.end(),
              [](Pair l, Pair r) { return l.a < r.a || (l.a == r.a && l.b < r.b); });
    // The reference is to a member that the next call clears and refills.
    return pairs_;
}

}  // namespace ws
