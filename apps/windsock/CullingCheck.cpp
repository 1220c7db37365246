// Checks what the renderer relies on to skip work without losing anything that shows: the view
// frustum keeps every shape that reaches into the picture and drops only what lies wholly
// outside it, and the land's pieces and tree tiles hold exactly the triangles and trees they
// claim, inside the boxes they report. Needs no display. Exits 0 on success, 1 on a failure.

#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "frontend/render/CameraView.h"
#include "frontend/render/ViewFrustum.h"
#include "frontend/render/WorldDressing.h"
#include "scenes/terrain/TerrainField.h"

namespace {

using namespace ws::frontend;
using ws::TerrainField;

int failures = 0;

void expect(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "culling check failed: %s\n", what);
        ++failures;
    }
}

/// A 16:9 view from (0, 10, 0) towards -Z, 60 degrees high, 1 m to 1000 m deep.
ViewFrustum testView() {
    CameraView camera = CameraView::lookingAt({0, 10, 0}, {0, 10, -100}, 60.0f);
    camera.nearPlane = 1.0f;
    camera.farPlane = 1000.0f;
    return ViewFrustum::of(camera.projectionMatrix(16.0f / 9.0f) * camera.viewMatrix());
}

void checkSpheres(const ViewFrustum& view) {
    struct Case {
        const char* what;
        glm::vec3 centre;
        float radius;
        bool seen;
    };
    // At 100 m ahead the picture is about 115 m high and 205 m wide.
    const Case cases[] = {
        {"a sphere straight ahead", {0, 10, -100}, 1, true},
        {"a sphere behind the camera", {0, 10, 50}, 5, false},
        {"a large sphere around the camera", {0, 10, 20}, 30, true},
        {"a sphere past the far plane", {0, 10, -1100}, 50, false},
        {"a sphere reaching back over the far plane", {0, 10, -1040}, 50, true},
        {"a sphere off to the left", {-140, 10, -100}, 20, false},
        {"a sphere just reaching in from the left", {-120, 10, -100}, 20, true},
        {"a sphere high above the picture", {0, 120, -100}, 20, false},
        {"a sphere reaching up over the bottom edge", {0, -60, -100}, 30, true},
    };
    for (const Case& c : cases) {
        expect(view.seesSphere(c.centre, c.radius) == c.seen, c.what);
    }
}

void checkBoxes(const ViewFrustum& view) {
    const glm::mat4 same(1.0f);
    // Mirrored in x about x = 100, as the land is carried over into the renderer's axes.
    const glm::mat4 mirror = glm::translate(glm::mat4(1.0f), glm::vec3(200, 0, 0)) *
                             glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1));
    const glm::mat4 turned = glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), glm::vec3(0, 1, 0));
    struct Case {
        const char* what;
        glm::mat4 toWorld;
        glm::vec3 lo;
        glm::vec3 hi;
        bool seen;
    };
    const Case cases[] = {
        {"a box ahead", same, {-5, 0, -105}, {5, 20, -95}, true},
        {"a box behind", same, {-5, 0, 20}, {5, 20, 40}, false},
        {"a long box through the whole view", same, {-1, 0, -5000}, {1, 1, 5000}, true},
        {"a box off to the right", same, {130, 0, -105}, {140, 20, -95}, false},
        {"a box far right, unmoved", same, {190, 0, -105}, {210, 20, -95}, false},
        {"the same box mirrored into the view", mirror, {190, 0, -105}, {210, 20, -95}, true},
        {"a box ahead mirrored out of the view", mirror, {-5, 0, -105}, {5, 20, -95}, false},
        {"a box behind turned round to the front", turned, {-5, 0, 95}, {5, 20, 105}, true},
    };
    for (const Case& c : cases) {
        expect(view.seesBox(c.toWorld, c.lo, c.hi) == c.seen, c.what);
    }
}

bool inside(glm::vec3 p, glm::vec3 lo, glm::vec3 hi) {
    constexpr float kSlack = 1e-3f;
    return glm::all(glm::greaterThanEqual(p, lo - kSlack)) &&
           glm::all(glm::lessThanEqual(p, hi + kSlack));
}

void checkDressing(const TerrainField& field, const char* name) {
    WorldDressing dressing;
    dressing.build(field, {}, {});
    const MeshData& land = dressing.terrain();
    // The pieces follow one another through the index buffer and cover it once.
    std::uint32_t next = 0;
    bool inBoxes = true;
    for (const WorldDressing::Chunk& chunk : dressing.terrainChunks()) {
        expect(chunk.first == next && chunk.count % 3 == 0, name);
        next = chunk.first + chunk.count;
        for (std::uint32_t i = chunk.first; i < next && i < land.indices.size(); ++i) {
            inBoxes =
                inBoxes && inside(land.vertices[land.indices[i]].position, chunk.lo, chunk.hi);
        }
    }
    expect(next == land.indices.size() && !dressing.terrainChunks().empty(),
           "the land's pieces cover all of its triangles");
    expect(inBoxes, "every triangle of a piece of land lies in its box");

    std::uint32_t trees = 0;
    bool treesInBoxes = true;
    for (const WorldDressing::Tile& tile : dressing.treeTiles()) {
        expect(tile.first == trees, "tree tiles follow one another");
        trees = tile.first + tile.count;
        for (std::uint32_t i = tile.first; i < trees && i < dressing.trees().size(); ++i) {
            const MeshData::Instance& tree = dressing.trees()[i];
            const glm::vec3 foot(tree.place);
            treesInBoxes = treesInBoxes && inside(foot, tile.lo, tile.hi) &&
                           inside(foot + glm::vec3(0, tree.size.y, 0), tile.lo, tile.hi);
        }
    }
    expect(trees == dressing.trees().size() && trees > 0, "the tree tiles hold every tree");
    expect(treesInBoxes, "every tree stands inside its tile's box, crown included");
}

}  // namespace

int main() {
    const ViewFrustum view = testView();
    checkSpheres(view);
    checkBoxes(view);
    checkDressing(TerrainField::forLevel(1), "level 1's land pieces are in order");
    checkDressing(TerrainField::forLevel(20), "level 20's land pieces are in order");
    checkDressing(TerrainField::forAirfield(), "the airfield's land pieces are in order");
    if (failures == 0) {
        std::printf("culling check passed\n");
    }
    return failures == 0 ? 0 : 1;
}
