#pragma once

#include "engine/physics/Capsule.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Obb.h"
#include "engine/physics/Shape.h"
#include "engine/physics/Sphere.h"

// Whether two volumes share a point, and, for the shapes a mover pushes out of the way, by how
// much and which way. Touching counts as overlapping for the yes/no tests, so a probe resting
// exactly on a zone's face is inside it; push-outs report only true penetration.
namespace ws {

bool overlaps(const Obb& a, const Obb& b);
bool overlaps(const Obb& box, const Sphere& ball);
bool overlaps(const Sphere& a, const Sphere& b);
bool overlaps(const Shape& a, const Shape& b);

// Contacts are seen from the first shape: the normal points the way it must move to come free.
Contact penetration(const Sphere& ball, const Sphere& other);
Contact penetration(const Sphere& ball, const Obb& box);
Contact penetration(const Capsule& capsule, const Sphere& ball);
Contact penetration(const Capsule& capsule, const Obb& box);
Contact penetration(const Capsule& capsule, const Shape& shape);

}  // namespace ws
