/*
 * Answers what lies under a point by scanning the base and every patch for the highest top.
 * heightAt and surfaceAt walk the same list with the same inclusive edge test, so they have to
 * change together, or a wheel would get one patch's height with another's surface.
 */
#include "engine/flight/GroundQuery.h"

#include <algorithm>
#include <cmath>

namespace ws {

GroundQuery GroundQuery::flat(float height, Surface surface) {
    GroundQuery ground;
    ground.baseSurface_ = surface;
    // A NaN or infinite height leaves the base empty, so the result reads as open air instead of
    // feeding bad numbers into later comparisons.
    if (std::isfinite(height)) {
        ground.base_ = height;
    }
    return ground;
}

void GroundQuery::addPatch(const Patch& patch) {
    const bool finite = std::isfinite(patch.minX) && std::isfinite(patch.minZ) &&
                        std::isfinite(patch.maxX) && std::isfinite(patch.maxZ) &&
                        std::isfinite(patch.top);
    if (!finite) {
        return;
    }
    // Authors place boxes by two corners in whichever order; the footprint is the same.
    patches_.push_back({std::min(patch.minX, patch.maxX), std::min(patch.minZ, patch.maxZ),
                        std::max(patch.minX, patch.maxX), std::max(patch.minZ, patch.maxZ),
                        patch.top, patch.surface});
}

std::optional<float> GroundQuery::heightAt(float x, float z) const {
    std::optional<float> height = base_;
    for (const Patch& patch : patches_) {
        if (x >= patch.minX && x <= patch.maxX && z >= patch.minZ && z <= patch.maxZ) {
            height = height ? std::max(*height, patch.top) : patch.top;
        }
    }
    return height;
}

GroundQuery::Surface GroundQuery::surfaceAt(float x, float z) const {
    std::optional<float> height = base_;
    Surface surface = baseSurface_;
    for (const Patch& patch : patches_) {
        // The >= lets the patch added last win a tie: two patches topping out at 2 give the second
        // one's surface.
        if (x >= patch.minX && x <= patch.maxX && z >= patch.minZ && z <= patch.maxZ &&
            (!height || patch.top >= *height)) {
            height = patch.top;
            surface = patch.surface;
        }
    }
    return surface;
}

}  // namespace ws
