/*
 * Advances a capsule in short steps and pushes it out of the solids it overlaps after each one.
 * Every contact also trims the unspent displacement, so later steps slide along the surface.
 */
#include "engine/physics/CapsuleMover.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/Overlap.h"

namespace ws {

CapsuleMover::Result CapsuleMover::move(Capsule& capsule, const glm::vec3& displacement,
                                        std::span<const Shape> solids) const {
    Result result;
    const glm::vec3 start = capsule.a;
    const float length = glm::length(displacement);
    const float maxStep = std::max(capsule.radius * 0.5f, 1e-3f);
    // With radius 0.5 a step is at most 0.25, so a move of 1.1 takes five steps of 0.22. A zero
    // move still takes one, which pushes out a capsule that already overlaps something.
    const int steps = std::clamp(static_cast<int>(std::ceil(length / maxStep)), 1, 4096);
    glm::vec3 remaining = displacement;
    for (int s = 0; s < steps; ++s) {
        const glm::vec3 step = remaining / static_cast<float>(steps - s);
        remaining -= step;
        capsule = capsule.moved(step);
        for (int pass = 0; pass < kPushPasses; ++pass) {
            bool pushed = false;
            for (const Shape& solid : solids) {
                const Contact c = penetration(capsule, solid);
                if (!c.hit || c.depth <= 0.0f) {
                    continue;
                }
                // Later solids are tested from the corrected place. That push may drive the
                // capsule into an earlier one, hence the repeated passes.
                capsule = capsule.moved(c.normal * c.depth);
                pushed = true;
                result.touched = true;
                if (c.normal.y >= kGroundCos) {
                    result.grounded = true;
                }
                // What is left of the move no longer drives into this surface: that is sliding.
                const float into = glm::dot(remaining, c.normal);
                // For a floor normal (0, 1, 0), a remainder of (1, -2, 0) becomes (1, 0, 0);
                // motion away from the surface is kept.
                if (into < 0.0f) {
                    remaining -= c.normal * into;
                }
            }
            if (!pushed) {
                break;
            }
        }
    }
    result.moved = capsule.a - start;
    return result;
}

}  // namespace ws
