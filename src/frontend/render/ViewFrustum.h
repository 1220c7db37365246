#pragma once

#include <array>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace ws::frontend {

/// The six planes of what a camera sees, taken from its view-projection matrix, for skipping
/// what lies wholly outside the picture before the driver spends any work on it. Tests are
/// conservative: a shape that might show is kept.
struct ViewFrustum {
    /// Planes as (normal, distance) with normals pointing inwards, normalised.
    std::array<glm::vec4, 6> planes{};

    static ViewFrustum of(const glm::mat4& viewProjection) {
        const glm::mat4 m = glm::transpose(viewProjection);
        ViewFrustum f;
        f.planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        for (glm::vec4& p : f.planes) {
            p /= glm::length(glm::vec3(p));
        }
        return f;
    }

    bool seesSphere(glm::vec3 centre, float radius) const {
        for (const glm::vec4& p : planes) {
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) {
                return false;
            }
        }
        return true;
    }

    /// An axis-aligned box given in the space `toWorld` carries into the frustum's.
    bool seesBox(const glm::mat4& toWorld, glm::vec3 lo, glm::vec3 hi) const {
        const glm::vec3 centre(toWorld * glm::vec4((lo + hi) * 0.5f, 1.0f));
        const glm::mat3 axes(toWorld);
        const glm::vec3 half = (hi - lo) * 0.5f;
        for (const glm::vec4& p : planes) {
            const glm::vec3 n(p);
            // How far the box reaches along the plane's normal, in world units.
            const float reach = half.x * glm::abs(glm::dot(n, axes[0])) +
                                half.y * glm::abs(glm::dot(n, axes[1])) +
                                half.z * glm::abs(glm::dot(n, axes[2]));
            if (glm::dot(n, centre) + p.w < -reach) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace ws::frontend
