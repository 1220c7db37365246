// Checks that the shapes an obstacle is drawn with stay in the box the aircraft hits, so what a
// player sees is what fails the level: nothing drawn wider than the box (a mast or pier that looks
// thinner than it is would be a trap), the structure filling its height, and its bands really
// in two colours. Needs no display. Exits 0 on success, 1 on a failure.

#include <algorithm>
#include <cstdio>
#include <glm/common.hpp>
#include <set>
#include <tuple>

#include "frontend/render/MeshFactory.h"

namespace {

using namespace ws::frontend;

int failures = 0;

void expect(bool ok, const char* shape, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "obstacle mesh check failed: %s: %s\n", shape, what);
        ++failures;
    }
}

}  // namespace

int main() {
    struct Case {
        const char* shape;
        MeshKind kind;
        // How far the top may stand above the box: a deck's railings only.
        float aboveTop;
    };
    const Case cases[] = {
        {"tower", MeshKind::Tower, 0.0f},
        {"bridge deck", MeshKind::BridgeDeck, 0.12f},
        {"pylon", MeshKind::Pylon, 0.0f},
    };
    // Trim standing proud of a face, as a gallery or a leg does, is allowed this much.
    constexpr float kProud = 0.011f;
    for (const Case& c : cases) {
        const MeshData mesh = MeshFactory::make(c.kind);
        glm::vec3 lo(1e9f), hi(-1e9f);
        std::set<std::tuple<float, float, float>> colours;
        for (const auto& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            colours.insert({v.colour.r, v.colour.g, v.colour.b});
        }
        expect(!mesh.indices.empty() && mesh.indices.size() % 3 == 0, c.shape, "whole triangles");
        expect(std::all_of(mesh.indices.begin(), mesh.indices.end(),
                           [&](std::uint32_t i) { return i < mesh.vertices.size(); }),
               c.shape, "indices name its vertices");
        expect(hi.x <= 0.5f + kProud && lo.x >= -0.5f - kProud && hi.z <= 0.5f + kProud &&
                   lo.z >= -0.5f - kProud,
               c.shape, "no wider than its box");
        expect(hi.x >= 0.49f && lo.x <= -0.49f && hi.z >= 0.49f && lo.z <= -0.49f, c.shape,
               "as wide as its box");
        expect(lo.y >= -0.5f - kProud && lo.y <= -0.49f, c.shape, "stands on the box's floor");
        expect(hi.y >= 0.49f && hi.y <= 0.5f + kProud + c.aboveTop, c.shape,
               "reaches the box's top");
        expect(colours.size() >= 2, c.shape, "banded in more than one colour");
    }
    return failures == 0 ? 0 : 1;
}
