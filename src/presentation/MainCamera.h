#pragma once

namespace ws {

class Camera;
class Scene;

// The camera the scene is seen through: the first enabled camera marked main, in the order the
// cameras were created, on an object active in hierarchy. Null when the scene has none; the level
// scene swaps cameras with its aircraft, so callers ask again each time rather than keep the
// answer.
Camera* findMainCamera(const Scene& scene);

}  // namespace ws
