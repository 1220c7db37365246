#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace ws::flightmath {

// The elementary functions of the flight, the autopilot and the level layout, computed by the
// game itself with the same operations in the same order on every build. The C libraries of
// the desktop and of the WebAssembly build each round sin, exp or atan2 their own way, so with
// theirs the same recorded flight ends in different states; with these it ends in one. Each is
// evaluated in double precision (whose +, -, *, / and sqrt every platform rounds alike) and
// rounded to float once, so the results are the correctly rounded float in all but rare cases.
float sin(float x);
float cos(float x);
float tan(float x);
float asin(float x);
float atan(float x);
float atan2(float y, float x);
float exp(float x);
float hypot(float x, float y);

// glm::angleAxis with the functions above: a rotation of angle radians about a unit axis.
glm::quat angleAxis(float angle, const glm::vec3& axis);

}  // namespace ws::flightmath
