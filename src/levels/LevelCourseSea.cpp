/*
 * Works out where the open sea lies round a course's islands, once as boxes to build from and once
 * as a test for a single point. Both start from each island's box widened by kSeaReach and take
 * away the same land: the home airfield, the arrival runway and the landmarks that isLand accepts.
 * The boxes come from cutting rectangles, the point test from plain containment, so a new sort of
 * land that is no landmark has to be added to both.
 */
#include <algorithm>
#include <vector>

#include "levels/LevelCourse.h"

namespace ws {

namespace {

// A footprint on the ground, metres.
struct Patch {
    float minX, minZ, maxX, maxZ;

    // Also true for an inverted patch, which is how cut() sees that two patches miss each other;
    // slivers under half a metre are dropped too.
    bool empty() const { return maxX - minX < 0.5f || maxZ - minZ < 0.5f; }
};

// A negative margin shrinks the footprint instead.
Patch footprint(const LevelCourse::Box& b, float margin = 0.0f) {
    return {b.centre.x - b.size.x * 0.5f - margin, b.centre.z - b.size.z * 0.5f - margin,
            b.centre.x + b.size.x * 0.5f + margin, b.centre.z + b.size.z * 0.5f + margin};
}

// What is left of `from` with `hole` cut out: up to four strips, the sides running the full
// depth and the ends between them.
void cut(const Patch& from, const Patch& hole, std::vector<Patch>& out) {
    const Patch overlap{std::max(from.minX, hole.minX), std::max(from.minZ, hole.minZ),
                        std::min(from.maxX, hole.maxX), std::min(from.maxZ, hole.maxZ)};
    if (overlap.empty()) {
        out.push_back(from);
        return;
    }
    // Cutting 40..60 out of 0..100 on both axes leaves x 0..40 and 60..100 at full depth, then x
    // 40..60 with z 0..40 and 60..100. The strips never overlap, so the next hole can be cut from
    // each separately.
    const Patch strips[] = {
        {from.minX, from.minZ, overlap.minX, from.maxZ},
        {overlap.maxX, from.minZ, from.maxX, from.maxZ},
        {overlap.minX, from.minZ, overlap.maxX, overlap.minZ},
        {overlap.minX, overlap.maxZ, overlap.maxX, from.maxZ},
    };
    for (const Patch& strip : strips) {
        if (!strip.empty()) {
            out.push_back(strip);
        }
    }
}

bool inside(const Patch& p, float x, float z) {
    return x > p.minX && x < p.maxX && z > p.minZ && z < p.maxZ;
}

bool isLand(const LevelCourse::Landmark& l) {
    return l.kind == LevelCourse::LandmarkKind::Island ||
           l.kind == LevelCourse::LandmarkKind::CrosswindRunway;
}

}  // namespace

std::vector<LevelCourse::Box> LevelCourse::openSea() const {
    std::vector<Patch> land{footprint(kDepartureRunway, kHomeFieldMargin),
                            footprint(arrivalRunway())};
    for (const Landmark& l : landmarks) {
        if (isLand(l)) {
            land.push_back(footprint(l.box));
        }
    }
    std::vector<Patch> sea;
    std::vector<Patch> left;
    for (const Landmark& l : landmarks) {
        if (l.kind != LandmarkKind::Island) {
            continue;
        }
        std::vector<Patch> water{footprint(l.box, kSeaReach)};
        for (const Patch& hole : land) {
            left.clear();
            for (const Patch& p : water) {
                cut(p, hole, left);
            }
            // The strips left by this hole are what the next one is cut from; the old list, now in
            // `left`, is cleared before reuse.
            water.swap(left);
        }
        sea.insert(sea.end(), water.begin(), water.end());
    }
    std::vector<Box> boxes;
    boxes.reserve(sea.size());
    for (const Patch& p : sea) {
        boxes.push_back({{(p.minX + p.maxX) * 0.5f, 0.0f, (p.minZ + p.maxZ) * 0.5f},
                         {p.maxX - p.minX, 1.0f, p.maxZ - p.minZ}});
    }
    return boxes;
}

// The margin moves every shore inland: the sea's outer edge grows while each land footprint
// shrinks, so with a margin of 10 the home airfield reaches 240 m rather than 250. Land no wider
// than twice the margin vanishes and counts as sea.
bool LevelCourse::overOpenSea(float x, float z, float margin) const {
    bool sea = false;
    for (const Landmark& l : landmarks) {
        sea = sea || (l.kind == LandmarkKind::Island &&
                      inside(footprint(l.box, kSeaReach + margin), x, z));
    }
    if (!sea || inside(footprint(kDepartureRunway, kHomeFieldMargin - margin), x, z) ||
        inside(footprint(arrivalRunway(), -margin), x, z)) {
        return false;
    }
    return std::none_of(landmarks.begin(), landmarks.end(), [&](const Landmark& l) {
        return isLand(l) && inside(footprint(l.box, -margin), x, z);
    });
}

}  // namespace ws
