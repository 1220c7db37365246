#pragma once

#include "frontend/render/MeshData.h"
#include "frontend/render/MeshItem.h"

namespace ws::frontend {

/// Builds the built-in shapes in code, sized as MeshKind describes, so the game ships no model
/// files for its primitives.
class MeshFactory {
  public:
    static MeshData make(MeshKind kind);

    static MeshData box(float frontScale = 1.0f);
    static MeshData cylinder(int segments = 24);
    static MeshData plane(int cells = 10);
    static MeshData sphere(int rings = 16, int segments = 24);
    /// A quad from -0.5 to 0.5 in X and Y, for billboards.
    static MeshData quad();
    static MeshData fuselage(int segments = 16, int rings = 12);
    static MeshData propeller();
    static MeshData tree(int segments = 6);
    static MeshData building();
    static MeshData disc(int segments = 20);
    static MeshData mound(int cells = 14);
    static MeshData tower(int bands = 7);
    static MeshData bridgeDeck(int posts = 27);
    static MeshData pylon();
};

}  // namespace ws::frontend
