#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

#include "frontend/render/MeshData.h"
#include "scenes/terrain/TerrainField.h"

namespace ws::frontend {

/// The land a scene is drawn on, made once when a level or the free-roam field is laid out: the
/// hills as one mesh coloured by what covers the ground, and the trees and buildings standing on
/// it as copies of one mesh each, drawn instanced. Meshes are in scene axes (+x right), like the
/// scene's own objects. Nothing here changes from frame to frame.
class WorldDressing {
  public:
    /// Remakes everything for `field` unless it is the land already made (same seed).
    /// `cities` are the footprints (min x, min z, max x, max z, top) of built-up areas.
    void build(const TerrainField& field, const std::vector<glm::vec4>& cities,
               const std::vector<float>& cityTops);

    std::uint32_t version() const { return version_; }
    std::optional<std::uint32_t> seed() const { return seed_; }
    const MeshData& terrain() const { return terrain_; }
    /// A square piece of the land: its triangles are the index run [first, first + count) of
    /// terrain(), lying within the box lo..hi, so the renderer skips what is out of view and
    /// lights only the pieces a lamp reaches.
    struct Chunk {
        glm::vec3 lo;
        glm::vec3 hi;
        std::uint32_t first;
        std::uint32_t count;
    };
    const std::vector<Chunk>& terrainChunks() const { return chunks_; }
    /// Trees in square tiles of kTreeTile metres, so the renderer draws only the tiles in view.
    const std::vector<MeshData::Instance>& trees() const { return trees_; }
    struct Tile {
        float x;
        float z;
        std::uint32_t first;
        std::uint32_t count;
        /// A box around every tree of the tile, crowns included.
        glm::vec3 lo;
        glm::vec3 hi;
    };
    const std::vector<Tile>& treeTiles() const { return treeTiles_; }
    static constexpr float kTreeTile = 800.0f;
    const std::vector<MeshData::Instance>& buildings() const { return buildings_; }
    /// Height of the land at a point, for keeping the camera above it.
    float heightAt(float x, float z) const;

    /// Drawn this far below the scene's ground, so runways, water and props laid on the flat
    /// always cover it.
    static constexpr float kSink = 0.3f;

  private:
    void buildTerrain(const TerrainField& field);
    void scatterTrees(const TerrainField& field);
    void scatterTile(const TerrainField& field, float tx, float tz);

    std::optional<std::uint32_t> seed_;
    std::optional<TerrainField> field_;
    std::uint32_t version_ = 0;
    MeshData terrain_;
    std::vector<MeshData::Instance> trees_;
    std::vector<MeshData::Instance> buildings_;
    std::vector<Tile> treeTiles_;
    std::vector<Chunk> chunks_;
};

}  // namespace ws::frontend
