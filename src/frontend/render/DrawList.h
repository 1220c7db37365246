#pragma once

#include <vector>

#include "frontend/render/Billboard.h"
#include "frontend/render/CameraView.h"
#include "frontend/render/Environment.h"
#include "frontend/render/MeshItem.h"
#include "frontend/render/PointLight.h"
#include "frontend/render/WorldDressing.h"

namespace ws::frontend {

/// Everything GlRenderer needs for one frame, as plain values. A scene is translated into a
/// DrawList each frame (or the same list is kept and patched in place); the renderer reads it and
/// keeps nothing. Keep one DrawList alive and clear() or overwrite it rather than making a new
/// one, so its vectors keep their capacity and a steady frame allocates nothing.
///
/// Order: opaque meshes draw in list order; translucent meshes and billboards draw after them,
/// farthest from the camera first.
struct DrawList {
    CameraView camera;
    Environment environment;
    std::vector<MeshItem> meshes;
    std::vector<Billboard> billboards;
    std::vector<PointLight> lights;
    /// The hills, trees and buildings under the scene, when it has them; the renderer uploads
    /// them again only when their version changes. Drawn with `dressingWorld` (the mirror into
    /// the renderer's axes).
    const WorldDressing* dressing = nullptr;
    glm::mat4 dressingWorld{1.0f};

    /// Empties the lists but keeps their memory and leaves camera and environment as they are.
    void clear() {
        meshes.clear();
        billboards.clear();
        lights.clear();
    }
};

}  // namespace ws::frontend
