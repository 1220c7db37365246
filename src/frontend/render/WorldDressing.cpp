/*
 * Turns a terrain field and a list of built-up areas into the still scenery of a level: a coloured
 * ground mesh, tiles of trees and blocks of buildings. build() is the way in and does its work
 * once per seed, calling buildTerrain() and scatterTrees() before it lays out the cities itself.
 * Ground triangles and trees are stored as contiguous runs with a bounding box beside each run, so
 * a renderer can pick pieces without touching the data. Positions, sizes and shades come from the
 * field's own scatter values, not from a random generator kept here.
 */
#include "frontend/render/WorldDressing.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace ws::frontend {
namespace {

using Cover = TerrainField::Cover;

// With kSpan this makes a cell 16000 / 90, about 178 m, wide. Changing either moves the vertices,
// the chunk sizes and how closely the mesh follows the hills.
constexpr int kCells = 90;
// Cells along a side of one terrain chunk: 15 x 15 chunks of about a kilometre.
constexpr int kChunkCells = 6;
constexpr float kSpan = 16000.0f;
constexpr float kTreeSpacing = 65.0f;

// Shade varies brightness from 0.92 at 0 to 1.04 at 1; the brightest snow channel then reaches
// 0.96 * 1.04 = 0.998, still under 1. For fields it also picks one of two crops, split at 0.5.
glm::vec4 coverColour(Cover cover, float shade) {
    // Starts as grass so that a cover value outside the cases below still gets a colour.
    glm::vec3 c{0.35f, 0.54f, 0.23f};
    switch (cover) {
        case Cover::Grass:
            c = {0.35f, 0.54f, 0.23f};
            break;
        case Cover::Meadow:
            c = {0.47f, 0.6f, 0.28f};
            break;
        case Cover::Field:
            c = shade > 0.5f ? glm::vec3(0.66f, 0.6f, 0.33f) : glm::vec3(0.52f, 0.42f, 0.26f);
            break;
        case Cover::Forest:
            c = {0.2f, 0.37f, 0.17f};
            break;
        case Cover::Rock:
            c = {0.47f, 0.44f, 0.4f};
            break;
        case Cover::Snow:
            c = {0.93f, 0.94f, 0.96f};
            break;
    }
    return glm::vec4(c * (0.92f + 0.12f * shade), 1.0f);
}

}  // namespace

void WorldDressing::build(const TerrainField& field, const std::vector<glm::vec4>& cities,
                          const std::vector<float>& cityTops) {
    // Only the seed is compared. An early return leaves the version as it was, so a holder of the
    // version sees a new number only when the data has been remade.
    if (seed_ == field.seed()) {
        return;
    }
    seed_ = field.seed();
    // Keeps a copy, which heightAt() reads after this call has returned.
    field_ = field;
    ++version_;
    buildTerrain(field);
    scatterTrees(field);
    buildings_.clear();
    for (std::size_t i = 0; i < cities.size(); ++i) {
        const glm::vec4& area = cities[i];
        // An area without a matching entry in cityTops gets a ceiling of 20 m.
        const float top = i < cityTops.size() ? cityTops[i] : 20.0f;
        // Blocks on a street grid, lower than the area's ceiling so the roofs read as a warning.
        constexpr float kBlock = 38.0f;
        // Starts half a block in and stops before the far edge: an area 100 m wide gets columns at
        // 19, 57 and 95 m.
        for (float x = area.x + kBlock * 0.5f; x < area.z; x += kBlock) {
            for (float z = area.y + kBlock * 0.5f; z < area.w; z += kBlock) {
                const float r = field.scatter(x, z, 11);
                if (r < 0.18f) {
                    continue;  // a square or a car park
                }
                // For scatter values from 0 to 1, a ceiling of 20 gives heights from 6 to 15 m. A
                // ceiling under 8 turns the factor negative, and the floor of 5 m below then keeps
                // the block from shrinking away.
                const float h = 6.0f + (top * 0.75f - 6.0f) * field.scatter(x, z, 12);
                const float w = 18.0f + 12.0f * field.scatter(x, z, 13);
                buildings_.push_back({glm::vec4(x, 0.0f, z, 0.0f),
                                      glm::vec4(w, std::max(h, 5.0f), w, 0.8f + 0.3f * r)});
            }
        }
    }
}

void WorldDressing::buildTerrain(const TerrainField& field) {
    terrain_.vertices.clear();
    terrain_.indices.clear();
    // Centred on the middle of what must stay flat, so the whole course lies well inside.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& c : field.corridors()) {
        lo = glm::min(lo, glm::vec2(std::min(c.ax, c.bx), std::min(c.az, c.bz)));
        hi = glm::max(hi, glm::vec2(std::max(c.ax, c.bx), std::max(c.az, c.bz)));
    }
    // Without corridors lo stays above hi, and the land is centred on the origin instead.
    const glm::vec2 centre = lo.x <= hi.x ? (lo + hi) * 0.5f : glm::vec2(0.0f);
    const float step = kSpan / kCells;
    const glm::vec2 origin = centre - glm::vec2(kSpan * 0.5f);
    for (int j = 0; j <= kCells; ++j) {
        for (int i = 0; i <= kCells; ++i) {
            const float x = origin.x + static_cast<float>(i) * step;
            const float z = origin.y + static_cast<float>(j) * step;
            const float h = field.height(x, z);
            // Slope is measured across 40 m, which is why the normal's upward part is 40. A rise
            // of 40 m over that distance gives normal.y = 0.71, just steep enough to show as rock
            // below.
            const float dx = field.height(x + 20.0f, z) - field.height(x - 20.0f, z);
            const float dz = field.height(x, z + 20.0f) - field.height(x, z - 20.0f);
            const glm::vec3 normal = glm::normalize(glm::vec3(-dx, 40.0f, -dz));
            Cover cover = field.cover(x, z);
            if (normal.y < 0.72f && cover != Cover::Snow) {
                cover = Cover::Rock;
            }
            terrain_.vertices.push_back({glm::vec3(x, h - kSink, z), normal, glm::vec2(x, z) / 8.0f,
                                         coverColour(cover, field.scatter(x, z, 5))});
        }
    }
    // Triangles chunk by chunk, so each chunk is one run of indices.
    chunks_.clear();
    // Vertices lie row by row, 91 to a row, so a + row is the next vertex in z. The first cell
    // becomes triangles 0, 91, 92 and 0, 92, 1; both must keep this winding.
    const auto row = static_cast<std::uint32_t>(kCells + 1);
    for (int cj = 0; cj < kCells; cj += kChunkCells) {
        for (int ci = 0; ci < kCells; ci += kChunkCells) {
            Chunk chunk{glm::vec3(1e9f), glm::vec3(-1e9f),
                        static_cast<std::uint32_t>(terrain_.indices.size()), 0};
            for (int j = cj; j < std::min(cj + kChunkCells, kCells); ++j) {
                for (int i = ci; i < std::min(ci + kChunkCells, kCells); ++i) {
                    const auto a =
                        static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
                    // Corner vertices are shared across chunk borders, so neighbouring boxes meet
                    // without a gap.
                    for (const std::uint32_t v : {a, a + row, a + row + 1, a + 1}) {
                        chunk.lo = glm::min(chunk.lo, terrain_.vertices[v].position);
                        chunk.hi = glm::max(chunk.hi, terrain_.vertices[v].position);
                    }
                    terrain_.indices.insert(terrain_.indices.end(),
                                            {a, a + row, a + row + 1, a, a + row + 1, a + 1});
                }
            }
            // A full chunk holds 6 * 6 cells of 6 indices, 216 in all.
            chunk.count = static_cast<std::uint32_t>(terrain_.indices.size()) - chunk.first;
            chunks_.push_back(chunk);
        }
    }
}

void WorldDressing::scatterTrees(const TerrainField& field) {
    trees_.clear();
    treeTiles_.clear();
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& c : field.corridors()) {
        lo =
            glm::min(lo, glm::vec2(std::min(c.ax, c.bx) - c.clear, std::min(c.az, c.bz) - c.clear));
        hi =
            glm::max(hi, glm::vec2(std::max(c.ax, c.bx) + c.clear, std::max(c.az, c.bz) + c.clear));
    }
    // Trees reach 2500 m beyond the corridors and their clear strips. Without corridors lo remains
    // far above hi, so the loops do not run and no trees are made.
    lo -= glm::vec2(2500.0f);
    hi += glm::vec2(2500.0f);
    for (float tx = lo.x; tx < hi.x; tx += kTreeTile) {
        for (float tz = lo.y; tz < hi.y; tz += kTreeTile) {
            // scatterTile() only appends, so the trees added between these two size readings are
            // exactly this tile's run.
            const auto first = static_cast<std::uint32_t>(trees_.size());
            scatterTile(field, tx, tz);
            const auto count = static_cast<std::uint32_t>(trees_.size()) - first;
            if (count > 0) {
                Tile tile{tx + kTreeTile * 0.5f, tz + kTreeTile * 0.5f, first, count,
                          glm::vec3(1e9f),       glm::vec3(-1e9f)};
                // The box is measured from the trees, not from the tile's square, because jitter
                // can carry a tree over the tile's edge.
                for (std::uint32_t i = first; i < first + count; ++i) {
                    const glm::vec3 foot(trees_[i].place);
                    const glm::vec3 size(trees_[i].size);
                    // A turned crown reaches at most its full width from the trunk.
                    tile.lo = glm::min(tile.lo, foot - glm::vec3(size.x, 0.0f, size.z));
                    tile.hi = glm::max(tile.hi, foot + size);
                }
                treeTiles_.push_back(tile);
            }
        }
    }
}

void WorldDressing::scatterTile(const TerrainField& field, float tx, float tz) {
    for (float x = tx; x < tx + kTreeTile; x += kTreeSpacing) {
        for (float z = tz; z < tz + kTreeTile; z += kTreeSpacing) {
            // Moves the tree up to half a spacing either way to hide the grid. The last argument
            // of scatter differs for each use in this file, so that one spot does not repeat the
            // same value for offset, size and turn.
            const float jx = x + (field.scatter(x, z, 1) - 0.5f) * kTreeSpacing;
            const float jz = z + (field.scatter(x, z, 2) - 0.5f) * kTreeSpacing;
            const float wild = field.wildness(jx, jz);
            const Cover cover = field.cover(jx, jz);
            // Covers not named here, such as fields, rock and snow, grow no trees.
            const float chance = cover == Cover::Forest   ? 0.85f
                                 : cover == Cover::Grass  ? 0.06f
                                 : cover == Cover::Meadow ? 0.03f
                                                          : 0.0f;
            // Along the route only the odd hedge-row tree, well off the line.
            if (wild < 0.05f || field.scatter(jx, jz, 3) > chance * std::min(1.0f, wild * 3.0f)) {
                continue;
            }
            const float size = 9.0f + 9.0f * field.scatter(jx, jz, 4);
            // The fourth parts carry a turn in radians, up to a full circle, and a brightness
            // factor. The foot is sunk by kSink like the ground mesh, so trunks do not float.
            trees_.push_back(
                {glm::vec4(jx, field.height(jx, jz) - kSink, jz, field.scatter(jx, jz, 6) * 6.283f),
                 glm::vec4(size * 0.8f, size * 1.5f, size * 0.8f,
                           0.8f + 0.35f * field.scatter(jx, jz, 7))});
        }
    }
}

// Gives 0 before the first build. Afterwards it takes off the same kSink as the mesh, matching the
// drawn ground at its vertices.
float WorldDressing::heightAt(float x, float z) const {
    return field_ ? field_->height(x, z) - kSink : 0.0f;
}

}  // namespace ws::frontend
