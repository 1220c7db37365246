/*
 * Builds each shape as plain CPU data in object space, with no state kept between calls. make()
 * maps a kind to its builder with default detail, though a builder can also be called directly, as
 * quad() must be because no kind names it. Curved shapes write their vertices ring by ring or row
 * by row and then index them by arithmetic, so the vertex order and the index formulas must change
 * together. Composite shapes merge scaled, coloured copies of box() through append(). All
 * triangles wind counter-clockwise seen from outside, or from above for the flat patches, so
 * reordering indices can turn a face inside out.
 */
#include "frontend/render/MeshFactory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>
#include <tuple>

namespace ws::frontend {
namespace {

// Corners go counter-clockwise as seen from the front, because both the normal and the two
// triangles follow from that order. The first corner's two edges must not be parallel or of zero
// length, or normalize() divides by zero. The four vertices are never shared with a neighbouring
// face, which keeps the edges hard.
void addQuad(MeshData& mesh, const std::array<glm::vec3, 4>& corners) {
    // Read before anything is pushed: it is the index the first corner is about to get. With 8
    // vertices already present, the new triangles are 8, 9, 10 and 8, 10, 11.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    // Flat shading: the face normal, so tapered boxes still light as facets.
    const glm::vec3 normal =
        glm::normalize(glm::cross(corners[1] - corners[0], corners[3] - corners[0]));
    const std::array<glm::vec2, 4> uvs{glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1),
                                       glm::vec2(0, 1)};
    for (std::size_t i = 0; i < 4; ++i) {
        mesh.vertices.push_back({corners[i], normal, uvs[i]});
    }
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        mesh.indices.push_back(base + i);
    }
}

// Recolours from index first to the end of the mesh, so it has to run after a part's vertices are
// added and before the next part's.
void paintFrom(MeshData& mesh, std::size_t first, glm::vec4 colour) {
    for (std::size_t i = first; i < mesh.vertices.size(); ++i) {
        mesh.vertices[i].colour = colour;
    }
}

// Merges a copy of part into mesh, scaling about the part's own origin before moving it. The
// colour replaces whatever the part's vertices had. Every scale component must be non-zero because
// the normals are divided by it, and positive because mirroring an odd number of axes would
// reverse the winding.
void append(MeshData& mesh, const MeshData& part, glm::vec3 offset, glm::vec3 scale,
            glm::vec4 colour) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (MeshData::Vertex v : part.vertices) {
        v.position = v.position * scale + offset;
        // Normals take the inverse of the scale, or sloped faces would light wrongly after uneven
        // stretching. With scale (2, 1, 1), a normal (0.6, 0.8, 0) becomes (0.3, 0.8, 0), about
        // (0.35, 0.94, 0) once normalised, leaning less towards the stretched axis.
        v.normal = glm::normalize(v.normal / scale);
        v.colour = colour;
        mesh.vertices.push_back(v);
    }
    for (const std::uint32_t i : part.indices) {
        mesh.indices.push_back(base + i);
    }
}

}  // namespace

// A new kind needs a case here. There is no default label, so a compiler that checks enum switches
// can report one that was forgotten.
MeshData MeshFactory::make(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return box();
        case MeshKind::Cylinder:
            return cylinder();
        case MeshKind::Plane:
            return plane();
        case MeshKind::Sphere:
            return sphere();
        case MeshKind::AircraftPart:
            return box(0.6f);
        case MeshKind::Fuselage:
            return fuselage();
        case MeshKind::Propeller:
            return propeller();
        case MeshKind::Tree:
            return tree();
        case MeshKind::Building:
            return building();
        case MeshKind::Disc:
            return disc();
        case MeshKind::Mound:
            return mound();
        case MeshKind::Tower:
            return tower();
        case MeshKind::BridgeDeck:
            return bridgeDeck();
        case MeshKind::Pylon:
            return pylon();
    }
    // Reached only by a value outside the enumerators, such as a bad cast from an integer; it
    // yields a plain box.
    return box();
}

// frontScale shrinks the +Z face in both X and Y: 0.6 puts its corners at 0.3 instead of 0.5. It
// must be above zero, since at 0 the front corners coincide and addQuad() has no edges to take a
// normal from.
MeshData MeshFactory::box(float frontScale) {
    MeshData mesh;
    const float h = 0.5f;
    const float f = 0.5f * frontScale;
    // Back (z = -h) corners are full size; front (z = +h) corners shrink by frontScale.
    const glm::vec3 b0(-h, -h, -h), b1(h, -h, -h), b2(h, h, -h), b3(-h, h, -h);
    const glm::vec3 f0(-f, -f, h), f1(f, -f, h), f2(f, f, h), f3(-f, f, h);
    addQuad(mesh, {f0, f1, f2, f3});  // +Z
    addQuad(mesh, {b1, b0, b3, b2});  // -Z
    addQuad(mesh, {f1, b1, b2, f2});  // +X
    addQuad(mesh, {b0, f0, f3, b3});  // -X
    addQuad(mesh, {f3, f2, b2, b3});  // +Y
    addQuad(mesh, {b0, b1, f1, f0});  // -Y
    return mesh;
}

// Needs at least 3 segments to enclose a volume. With 24 there are 50 side vertices and 26 for
// each cap, 102 in all.
MeshData MeshFactory::cylinder(int segments) {
    MeshData mesh;
    const float radius = 0.5f;
    const float pi2 = 2.0f * std::numbers::pi_v<float>;
    // Side: a ring of vertices at each end, duplicated at the seam for a clean wrap of U.
    for (int i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        const float a = u * pi2;
        const glm::vec3 n(std::cos(a), 0.0f, std::sin(a));
        mesh.vertices.push_back({n * radius + glm::vec3(0, -1, 0), n, {u, 0.0f}});
        mesh.vertices.push_back({n * radius + glm::vec3(0, 1, 0), n, {u, 1.0f}});
    }
    for (int i = 0; i < segments; ++i) {
        const auto a = static_cast<std::uint32_t>(2 * i);
        // Vertices alternate bottom and top, so a and a + 1 are one upright edge and a + 2 and a +
        // 3 the next. The extra column at the seam lets the last segment use them without wrapping
        // back to 0.
        for (const std::uint32_t k : {a, a + 1, a + 3, a, a + 3, a + 2}) {
            mesh.indices.push_back(k);
        }
    }
    // Caps as fans around a centre vertex.
    for (const float y : {1.0f, -1.0f}) {
        // The caps repeat the rim positions because their normals point along Y while the side's
        // point outwards; shared vertices would blur the edge.
        const glm::vec3 n(0.0f, y, 0.0f);
        const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({glm::vec3(0, y, 0), n, {0.5f, 0.5f}});
        for (int i = 0; i <= segments; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(segments) * pi2;
            const glm::vec2 c(std::cos(a), std::sin(a));
            mesh.vertices.push_back(
                {glm::vec3(c.x * radius, y, c.y * radius), n, c * 0.5f + glm::vec2(0.5f)});
        }
        for (int i = 0; i < segments; ++i) {
            const auto a = centre + 1 + static_cast<std::uint32_t>(i);
            // The rim runs the same way round in both caps, so the top one needs its order
            // reversed to face up.
            if (y > 0.0f) {
                mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
            } else {
                mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
            }
        }
    }
    return mesh;
}

// cells must be at least 1, as it divides the coordinates. The size stays 10 whatever the count:
// 10 cells give 121 vertices and 200 triangles, each cell 1 unit wide.
MeshData MeshFactory::plane(int cells) {
    MeshData mesh;
    const float size = 10.0f;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(cells);
            const float v = static_cast<float>(z) / static_cast<float>(cells);
            // Z falls as V grows, from +5 at v = 0 to -5 at v = 1. The index order below relies on
            // this to face up; mound() lets Z grow and so uses the opposite order.
            mesh.vertices.push_back({glm::vec3((u - 0.5f) * size, 0.0f, (0.5f - v) * size),
                                     glm::vec3(0, 1, 0), glm::vec2(u, v)});
        }
    }
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
            const std::uint32_t a = z * row + x;
            mesh.indices.insert(mesh.indices.end(),
                                {a, a + 1, a + row + 1, a, a + row + 1, a + row});
        }
    }
    return mesh;
}

// Rings run from the +Y pole down to the -Y pole, and each row repeats its first position at the
// seam so that U can reach 1. A pole is a whole row of vertices at practically one point, so one
// triangle of each pair touching it has next to no area.
MeshData MeshFactory::sphere(int rings, int segments) {
    MeshData mesh;
    const float pi = std::numbers::pi_v<float>;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float polar = v * pi;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float azimuth = u * 2.0f * pi;
            const glm::vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                              std::sin(polar) * std::sin(azimuth));
            mesh.vertices.push_back({n * 0.5f, n, glm::vec2(u, 1.0f - v)});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * row + s;
            mesh.indices.insert(mesh.indices.end(),
                                {a, a + row + 1, a + row, a, a + 1, a + row + 1});
        }
    }
    return mesh;
}

MeshData MeshFactory::quad() {
    MeshData mesh;
    addQuad(mesh, {glm::vec3(-0.5f, -0.5f, 0), glm::vec3(0.5f, -0.5f, 0), glm::vec3(0.5f, 0.5f, 0),
                   glm::vec3(-0.5f, 0.5f, 0)});
    return mesh;
}

MeshData MeshFactory::fuselage(int segments, int rings) {
    MeshData mesh;
    const float pi = std::numbers::pi_v<float>;
    // Radius and centre height along the body, nose (t = 1) to tail (t = 0): full in the cabin,
    // rounded at the nose, slimming and rising towards the tail.
    const auto radius = [](float t) {
        // Evaluated for the tail too, where the value under the root goes negative (about -5.6 at
        // t = 0); max() keeps sqrt() from returning NaN there.
        const float nose = std::sqrt(std::max(0.0f, 1.0f - std::pow((t - 0.72f) / 0.28f, 2.0f)));
        // Both branches give 0.5 at t = 0.72, so the profile has no step where they meet. It ends
        // at 0.175 at the nose and 0.14 at the tail, leaving openings for the caps to fill.
        return t > 0.72f ? 0.5f * (0.35f + 0.65f * nose)
                         : 0.5f * (0.28f + 0.72f * std::pow(t / 0.72f, 0.6f));
    };
    // Lifts the ring centres by 0.22 at the tail, 0.11 at t = 0.25 and nothing from the middle
    // forward.
    const auto rise = [](float t) { return t < 0.5f ? 0.22f * (1.0f - t / 0.5f) : 0.0f; };
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        const float z = t - 0.5f;
        const float rad = radius(t);
        for (int s = 0; s <= segments; ++s) {
            const float a = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * pi;
            const glm::vec3 n(std::cos(a), std::sin(a), 0.0f);
            // Normals are purely radial up to t = 0.8, then tilt forward, reaching 0.6 along Z
            // before normalising at t = 1, so the nose shades as rounded.
            mesh.vertices.push_back(
                {glm::vec3(n.x * rad, n.y * rad + rise(t), z),
                 glm::normalize(n + glm::vec3(0, 0, t > 0.8f ? (t - 0.8f) * 3.0f : 0.0f)),
                 glm::vec2(static_cast<float>(s) / segments, t)});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * row + s;
            mesh.indices.insert(mesh.indices.end(),
                                {a, a + 1, a + row + 1, a, a + row + 1, a + row});
        }
    }
    // Caps close the nose and the tail.
    for (const float t : {0.0f, 1.0f}) {
        const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
        const float z = t - 0.5f;
        mesh.vertices.push_back(
            {glm::vec3(0, rise(t), z), glm::vec3(0, 0, t > 0.5f ? 1 : -1), {0.5f, t}});
        // The caps add only a centre vertex and reuse the body's first or last ring; with the
        // defaults the nose ring starts at 12 * 17 = 204. The winding differs so that one cap
        // faces +Z and the other -Z.
        const std::uint32_t ring = t > 0.5f ? static_cast<std::uint32_t>(rings) * row : 0;
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            if (t > 0.5f) {
                mesh.indices.insert(mesh.indices.end(), {centre, ring + s, ring + s + 1});
            } else {
                mesh.indices.insert(mesh.indices.end(), {centre, ring + s + 1, ring + s});
            }
        }
    }
    return mesh;
}

MeshData MeshFactory::propeller() {
    MeshData mesh;
    const MeshData blade = box(0.5f);
    // Two blades and a hub, twisted a little so they catch the light as they turn.
    append(mesh, blade, {0.25f, 0.0f, 0.0f}, {0.5f, 0.07f, 0.02f},
           glm::vec4(0.15f, 0.15f, 0.16f, 1));
    // Each blade is 0.5 long and centred 0.25 from the axis, so the pair spans -0.5 to 0.5 and the
    // hub covers the place where they meet.
    append(mesh, blade, {-0.25f, 0.0f, 0.0f}, {0.5f, 0.07f, 0.02f},
           glm::vec4(0.15f, 0.15f, 0.16f, 1));
    append(mesh, box(), {0.0f, 0.0f, 0.0f}, {0.09f, 0.09f, 0.06f}, glm::vec4(0.8f, 0.8f, 0.82f, 1));
    return mesh;
}

MeshData MeshFactory::tree(int segments) {
    MeshData mesh;
    append(mesh, box(), {0.0f, 0.15f, 0.0f}, {0.12f, 0.3f, 0.12f},
           glm::vec4(0.36f, 0.25f, 0.15f, 1));
    // A cone makes the crown; few faces, since a forest is thousands of them.
    const float pi2 = 2.0f * std::numbers::pi_v<float>;
    for (const auto& [bottom, top, width] : {std::tuple{0.22f, 1.0f, 0.5f}}) {
        // Marks where the crown begins so that paintFrom() leaves the trunk brown. The crown
        // starts at 0.22 and the trunk ends at 0.3, an overlap that hides the joint.
        const auto first = mesh.vertices.size();
        const auto apex = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({glm::vec3(0, top, 0), glm::vec3(0, 1, 0), {0.5f, 1.0f}});
        for (int i = 0; i <= segments; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(segments) * pi2;
            const glm::vec3 out(std::cos(a), 0.0f, std::sin(a));
            // Perpendicular to the cone's slope: the side runs width outwards while dropping top -
            // bottom, so swapping the two lengths gives the normal, here (0.78 out, 0.5 up) before
            // normalising.
            const glm::vec3 n = glm::normalize(out * (top - bottom) + glm::vec3(0, width, 0));
            mesh.vertices.push_back({out * width + glm::vec3(0, bottom, 0), n, {0.0f, 0.0f}});
        }
        for (int i = 0; i < segments; ++i) {
            const auto a = apex + 1 + static_cast<std::uint32_t>(i);
            mesh.indices.insert(mesh.indices.end(), {apex, a + 1, a});
        }
        paintFrom(mesh, first, glm::vec4(0.2f, 0.42f, 0.17f, 1));
    }
    return mesh;
}

// The unit box is lifted by 0.5 to stand on y = 0. The roof slab is centred on its top, so the
// whole reaches 1.03.
MeshData MeshFactory::building() {
    MeshData mesh;
    append(mesh, box(), {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f), glm::vec4(0.86f, 0.84f, 0.8f, 1));
    // A darker roof and a band of windows on each side.
    append(mesh, box(), {0.0f, 1.0f, 0.0f}, {1.02f, 0.06f, 1.02f},
           glm::vec4(0.35f, 0.33f, 0.32f, 1));
    // The bands are full slabs through the building, 0.005 proud of each wall; at exactly the
    // wall's width the two surfaces would coincide and flicker.
    for (const float y : {0.3f, 0.7f}) {
        append(mesh, box(), {0.0f, y, 0.0f}, {1.01f, 0.12f, 1.01f},
               glm::vec4(0.3f, 0.38f, 0.48f, 1));
    }
    return mesh;
}

// The obstacles are built from boxes, each face flat in one colour, so they light and fog like
// everything else and their bands and edges give the eye something to judge distance by.
namespace {
// Shared by the shapes below, so a change shows in several: kHazardWhite paints the tower's bands,
// the deck's railings and the pylon's head.
const glm::vec4 kHazardRed(0.82f, 0.16f, 0.12f, 1);
const glm::vec4 kHazardWhite(0.93f, 0.93f, 0.9f, 1);
const glm::vec4 kSteel(0.42f, 0.43f, 0.46f, 1);
const glm::vec4 kConcrete(0.66f, 0.64f, 0.6f, 1);
}  // namespace

// bands must be at least 1. An odd count makes both the lowest and the highest band red; with 7,
// each is about 0.143 tall and the first is centred at about -0.429.
MeshData MeshFactory::tower(int bands) {
    MeshData mesh;
    const float band = 1.0f / static_cast<float>(bands);
    for (int i = 0; i < bands; ++i) {
        const float y = -0.5f + band * (static_cast<float>(i) + 0.5f);
        append(mesh, box(), {0.0f, y, 0.0f}, {0.96f, band, 0.96f},
               i % 2 == 0 ? kHazardRed : kHazardWhite);
    }
    // Legs at the corners, standing just proud of the faces, and a gallery at every band's top:
    // a mast's lattice, read at a glance.
    for (const float x : {-0.46f, 0.46f}) {
        for (const float z : {-0.46f, 0.46f}) {
            append(mesh, box(), {x, 0.0f, z}, {0.09f, 1.0f, 0.09f}, kSteel);
        }
    }
    // Starts at 1 because galleries sit on the joints between bands; the slab after the loop
    // closes the top, ending exactly at 0.5.
    for (int i = 1; i < bands; ++i) {
        append(mesh, box(), {0.0f, -0.5f + band * static_cast<float>(i), 0.0f},
               {1.0f, 0.008f, 1.0f}, kSteel);
    }
    append(mesh, box(), {0.0f, 0.495f, 0.0f}, {1.0f, 0.01f, 1.0f}, kSteel);
    return mesh;
}

// posts must be at least 2, since the spacing divides by posts - 1. Sizes along Z are fractions of
// the deck's length, so they stretch with it: a 0.002 post is 0.2 thick on a deck scaled to 100.
MeshData MeshFactory::bridgeDeck(int posts) {
    MeshData mesh;
    // Girders below, a lighter fascia above, the road on top.
    append(mesh, box(), {0.0f, -0.2f, 0.0f}, {0.94f, 0.6f, 1.0f},
           glm::vec4(0.44f, 0.43f, 0.42f, 1));
    append(mesh, box(), {0.0f, 0.3f, 0.0f}, {1.0f, 0.4f, 1.0f}, kConcrete);
    append(mesh, box(), {0.0f, 0.5f, 0.0f}, {0.86f, 0.01f, 1.0f}, glm::vec4(0.2f, 0.2f, 0.22f, 1));
    // Thirteen dashes of 0.04 with equal gaps run from -0.5 to 0.5 exactly. Their tops are at
    // 0.506, just above the road's 0.505, so they stay visible.
    for (int i = 0; i < 13; ++i) {
        const float z = -0.48f + 0.08f * static_cast<float>(i);
        append(mesh, box(), {0.0f, 0.5f, z}, {0.02f, 0.012f, 0.04f},
               glm::vec4(0.95f, 0.85f, 0.35f, 1));
    }
    // Railings along both edges: a top rail on posts.
    for (const float x : {-0.47f, 0.47f}) {
        append(mesh, box(), {x, 0.59f, 0.0f}, {0.02f, 0.012f, 1.0f}, kHazardWhite);
        for (int i = 0; i < posts; ++i) {
            const float z = -0.49f + 0.98f * static_cast<float>(i) / static_cast<float>(posts - 1);
            // Posts rise from the deck's top at 0.5 to 0.59, ending inside the rail so that no gap
            // shows.
            append(mesh, box(), {x, 0.545f, z}, {0.012f, 0.09f, 0.002f}, kHazardWhite);
        }
    }
    return mesh;
}

// The stacked parts meet without gaps: concrete up to 0.4, then red to 0.44, white to 0.48 and red
// to 0.5. Moving one boundary means adjusting both neighbours.
MeshData MeshFactory::pylon() {
    MeshData mesh;
    append(mesh, box(), {0.0f, -0.05f, 0.0f}, {1.0f, 0.9f, 1.0f}, kConcrete);
    append(mesh, box(), {0.0f, 0.42f, 0.0f}, {1.0f, 0.04f, 1.0f}, kHazardRed);
    append(mesh, box(), {0.0f, 0.46f, 0.0f}, {1.0f, 0.04f, 1.0f}, kHazardWhite);
    append(mesh, box(), {0.0f, 0.49f, 0.0f}, {1.0f, 0.02f, 1.0f}, kHazardRed);
    // Joint rings from -0.39 to 0.27, all on the concrete, standing 0.005 proud so they do not
    // coincide with its faces.
    for (int i = 1; i < 8; ++i) {
        append(mesh, box(), {0.0f, -0.5f + 0.11f * static_cast<float>(i), 0.0f},
               {1.01f, 0.006f, 1.01f}, glm::vec4(0.4f, 0.39f, 0.37f, 1));
    }
    append(mesh, box(), {0.0f, -0.49f, 0.0f}, {1.02f, 0.02f, 1.02f},
           glm::vec4(0.38f, 0.37f, 0.35f, 1));
    return mesh;
}

MeshData MeshFactory::disc(int segments) {
    MeshData mesh;
    const float pi2 = 2.0f * std::numbers::pi_v<float>;
    mesh.vertices.push_back({glm::vec3(0), glm::vec3(0, 1, 0), {0.5f, 0.5f}, glm::vec4(1)});
    for (const float r : {0.3f, 0.5f}) {
        for (int i = 0; i <= segments; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(segments) * pi2;
            mesh.vertices.push_back({glm::vec3(std::cos(a) * r, 0, std::sin(a) * r),
                                     glm::vec3(0, 1, 0),
                                     {0.5f, 0.5f},
                                     glm::vec4(1, 1, 1, r < 0.4f ? 0.8f : 0.0f)});
        }
    }
    const auto ring = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        const std::uint32_t a = 1 + i;
        const std::uint32_t b = 1 + ring + i;
        // One triangle joins the centre to the inner ring and two fill the band between the rings;
        // a indexes the inner ring and b the same angle on the outer.
        mesh.indices.insert(mesh.indices.end(), {0, a + 1, a, a, a + 1, b + 1, a, b + 1, b});
    }
    return mesh;
}

// An even number of cells puts a vertex on the summit at y = 0.5. With 13, the nearest vertices
// miss the centre and the hill tops out at about 0.47.
MeshData MeshFactory::mound(int cells) {
    MeshData mesh;
    const float pi = std::numbers::pi_v<float>;
    const auto height = [&](float x, float z) {
        // Clamping keeps the corners, which lie beyond radius 0.5, flat at -0.5; unclamped, the
        // cosine would rise again there. Halfway out, at distance 0.25, the height is 0.
        const float r = std::min(std::hypot(x, z) / 0.5f, 1.0f);
        return -0.5f + (std::cos(r * pi) * 0.5f + 0.5f);
    };
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const float x = static_cast<float>(i) / static_cast<float>(cells) - 0.5f;
            const float z = static_cast<float>(j) / static_cast<float>(cells) - 0.5f;
            const float e = 0.01f;
            // The slope is measured from heights 0.01 to either side. At the border these samples
            // fall outside the grid, which works because height() is defined everywhere.
            const glm::vec3 n =
                glm::normalize(glm::vec3(height(x - e, z) - height(x + e, z), 2.0f * e,
                                         height(x, z - e) - height(x, z + e)));
            mesh.vertices.push_back(
                {glm::vec3(x, height(x, z), z), n, glm::vec2(x + 0.5f, z + 0.5f) * 6.0f});
        }
    }
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cells); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cells); ++i) {
            const std::uint32_t a = j * row + i;
            mesh.indices.insert(mesh.indices.end(),
                                {a, a + row, a + row + 1, a, a + row + 1, a + 1});
        }
    }
    return mesh;
}

}  // namespace ws::frontend
