#pragma once

#include "engine/physics/Aabb.h"
#include "engine/physics/Obb.h"
#include "engine/physics/Sphere.h"

namespace ws {

enum class ShapeKind : unsigned char { Box, Ball };

// The world-space volume of one collider, a box or a ball, kept as a plain value so the world can
// hold a whole step's worth in one reused buffer.
struct Shape {
    ShapeKind kind = ShapeKind::Box;
    Obb box;
    Sphere ball;

    static Shape of(const Obb& b) { return {ShapeKind::Box, b, {}}; }
    static Shape of(const Sphere& s) { return {ShapeKind::Ball, {}, s}; }
    Aabb bounds() const { return kind == ShapeKind::Box ? box.bounds() : ball.bounds(); }
};

}  // namespace ws
