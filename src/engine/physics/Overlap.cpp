/*
 * Answers whether two volumes touch and, for a sphere or capsule, how far and which way it must
 * move to come free. The Shape versions only pick the routine for the kinds at hand. Work against
 * a ball or capsule is done in the box's own axes, where the box is a plain range around zero, and
 * push-out directions are turned back to world space at the end. Spheres are pushed out as
 * capsules whose two ends coincide, so the capsule routines must cope with a segment of no length.
 * Nothing is kept between calls.
 */
#include "engine/physics/Overlap.h"

#include <cmath>
#include <initializer_list>

#include <glm/geometric.hpp>

namespace ws {

namespace {

// Keeps the cross-product axes of two nearly parallel boxes from reading as separating when
// rounding has made them almost zero.
constexpr float kParallelSlack = 1e-6f;

glm::vec3 closestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A sphere passed as a capsule arrives here with a equal to b; without this return the
    // division below would be 0/0.
    if (len2 <= 0.0f) {
        return a;
    }
    const float t = glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Squared distance from a point in box axes to the box: clamping gives the nearest box point, so
// the result is zero anywhere inside or on a face.
float outsideDistance2(const glm::vec3& local, const glm::vec3& half) {
    const glm::vec3 d = local - glm::clamp(local, -half, half);
    return glm::dot(d, d);
}

// The distance from a point moving along a segment to a box is convex in the segment parameter,
// so a golden-section search finds the closest point to well under a millimetre.
float closestParameterToBox(const glm::vec3& pa, const glm::vec3& pb, const glm::vec3& half) {
    constexpr float kInvPhi = 0.618034f;
    const glm::vec3 ab = pb - pa;
    float lo = 0.0f;
    float hi = 1.0f;
    float x1 = hi - kInvPhi * (hi - lo);
    float x2 = lo + kInvPhi * (hi - lo);
    float f1 = outsideDistance2(pa + ab * x1, half);
    float f2 = outsideDistance2(pa + ab * x2, half);
    for (int i = 0; i < 28; ++i) {
        // Each pass keeps about 0.618 of the range and reuses one inner sample, so only one new
        // distance is needed. From 0..1 the samples are 0.382 and 0.618; if the first is no
        // farther, hi becomes 0.618, 0.382 becomes x2 and the new x1 is 0.236. After 28 passes the
        // range is about 1.4e-6 of the segment. On a tie, convexity puts a closest point between
        // the samples, so dropping either end is sound.
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kInvPhi * (hi - lo);
            f1 = outsideDistance2(pa + ab * x1, half);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kInvPhi * (hi - lo);
            f2 = outsideDistance2(pa + ab * x2, half);
        }
    }
    // The ends are candidates too: the search never evaluates them exactly.
    float best = 0.5f * (lo + hi);
    float bestF = outsideDistance2(pa + ab * best, half);
    for (float end : {0.0f, 1.0f}) {
        const float f = outsideDistance2(pa + ab * end, half);
        if (f < bestF) {
            best = end;
            bestF = f;
        }
    }
    return best;
}

}  // namespace

// Separating axis test: the boxes are apart exactly when their projections are disjoint on one of
// 15 axes, namely three of a, three of b and the nine cross products. Each loop compares the
// centre offset with the summed reaches and leaves at the first gap. The comparisons are strict,
// so touching boxes overlap.
bool overlaps(const Obb& a, const Obb& b) {
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallelSlack;
        }
    }
    const glm::vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const glm::vec3& ea = a.halfExtents;
    const glm::vec3& eb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        // The offset along b's axis j, rebuilt from its components in a's axes.
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + eb[j]) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            // The offset along the cross product of a's axis i and b's axis j. That axis is not
            // normalised, but both sides of the comparison carry the same length factor, so it
            // cancels out.
            const float tij = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(tij) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

bool overlaps(const Obb& box, const Sphere& ball) {
    return outsideDistance2(box.toLocal(ball.center), box.halfExtents) <= ball.radius * ball.radius;
}

bool overlaps(const Sphere& a, const Sphere& b) {
    const glm::vec3 d = a.center - b.center;
    const float reach = a.radius + b.radius;
    return glm::dot(d, d) <= reach * reach;
}

// Any kind other than Box is read as a ball. Swapping the arguments for ball against box is
// harmless because the answer has no direction.
bool overlaps(const Shape& a, const Shape& b) {
    if (a.kind == ShapeKind::Box) {
        return b.kind == ShapeKind::Box ? overlaps(a.box, b.box) : overlaps(a.box, b.ball);
    }
    return b.kind == ShapeKind::Box ? overlaps(b.box, a.ball) : overlaps(a.ball, b.ball);
}

Contact penetration(const Sphere& ball, const Sphere& other) {
    return penetration(Capsule{ball.center, ball.center, ball.radius}, other);
}

Contact penetration(const Sphere& ball, const Obb& box) {
    return penetration(Capsule{ball.center, ball.center, ball.radius}, box);
}

Contact penetration(const Capsule& capsule, const Sphere& ball) {
    const glm::vec3 p = closestOnSegment(capsule.a, capsule.b, ball.center);
    const glm::vec3 d = p - ball.center;
    const float reach = capsule.radius + ball.radius;
    const float dist2 = glm::dot(d, d);
    // Mere touching is a miss here, unlike in overlaps(). With radii 0.5 and 0.5 and a distance of
    // 0.8, the depth is 0.2.
    if (dist2 >= reach * reach) {
        return {};
    }
    const float dist = std::sqrt(dist2);
    // Dead centre: any way out is as good; up keeps a character on top of things.
    const glm::vec3 normal = dist > 1e-6f ? d / dist : glm::vec3(0.0f, 1.0f, 0.0f);
    return {true, normal, reach - dist};
}

Contact penetration(const Capsule& capsule, const Obb& box) {
    const glm::vec3 pa = box.toLocal(capsule.a);
    const glm::vec3 pb = box.toLocal(capsule.b);
    const glm::vec3& half = box.halfExtents;
    const float t = closestParameterToBox(pa, pb, half);
    const glm::vec3 p = pa + (pb - pa) * t;
    const glm::vec3 q = glm::clamp(p, -half, half);
    const float dist2 = glm::dot(p - q, p - q);
    const float r = capsule.radius;
    // A capsule of radius zero always misses, even with its segment inside the box, since no
    // squared distance is below zero.
    if (dist2 >= r * r) {
        return {};
    }
    // Below a distance of 1e-6 the difference p - q is too small to give a dependable direction,
    // so the face search takes over.
    if (dist2 > 1e-12f) {
        const float dist = std::sqrt(dist2);
        return {true, box.axes * ((p - q) / dist), r - dist};
    }
    // The core segment is inside the box: push the whole segment out through the nearest face.
    const glm::vec3 lo = glm::min(pa, pb);
    const glm::vec3 hi = glm::max(pa, pb);
    // Starting from the box's own +y face and replacing it only on a strictly smaller depth makes
    // ties resolve to that face.
    Contact best{true, box.axes[1], (half.y - lo.y) + r};
    for (int i = 0; i < 3; ++i) {
        // Leaving by the upper face means lifting the segment's lowest point past it, plus the
        // radius. With half 1, a segment spanning 0.2 to 0.6 and radius 0.3, up is 1.1 and down is
        // 1.9.
        const float up = (half[i] - lo[i]) + r;
        const float down = (hi[i] + half[i]) + r;
        if (up < best.depth) {
            best = {true, box.axes[i], up};
        }
        if (down < best.depth) {
            best = {true, -box.axes[i], down};
        }
    }
    return best;
}

Contact penetration(const Capsule& capsule, const Shape& shape) {
    return shape.kind == ShapeKind::Box ? penetration(capsule, shape.box)
                                        : penetration(capsule, shape.ball);
}

}  // namespace ws
