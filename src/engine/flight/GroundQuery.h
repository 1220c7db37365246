#pragma once

#include <optional>
#include <vector>

namespace ws {

// The ground as the wheels see it: an optional flat base plane plus raised rectangular patches
// (runways, aprons, rooftops) standing on it. Built once when a scene is laid out, so answering a
// height query never allocates.
class GroundQuery {
  public:
    // What the wheels roll on: paved ground lets them run free, grass drags at them.
    enum class Surface { Paved, Grass };

    // An axis-aligned footprint on the x/z plane whose surface lies at `top`.
    struct Patch {
        float minX = 0.0f;
        float minZ = 0.0f;
        float maxX = 0.0f;
        float maxZ = 0.0f;
        float top = 0.0f;
        Surface surface = Surface::Paved;
    };

    // Open air everywhere: nothing to land on.
    GroundQuery() = default;
    static GroundQuery flat(float height, Surface surface = Surface::Paved);

    void addPatch(const Patch& patch);

    // Height of the highest surface under (x, z), or nothing when the point is over open air.
    std::optional<float> heightAt(float x, float z) const;
    // The surface of that highest ground; a patch wins over the base plane at the same height.
    Surface surfaceAt(float x, float z) const;

  private:
    std::optional<float> base_;
    Surface baseSurface_ = Surface::Paved;
    std::vector<Patch> patches_;
};

}  // namespace ws
