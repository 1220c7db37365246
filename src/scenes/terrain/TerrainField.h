#pragma once

#include <cstdint>
#include <vector>

namespace ws {

// The land around a course, made from noise in code: rolling hills and mountains away from the
// route, flat where the aircraft takes off, flies low and lands. The same seed and course give
// the same land on every run: integer hashing makes the noise, nothing random or timed. The
// land is only to be seen: the wheels and the zones keep to the scene's own flat ground, which is
// why the hills are kept well clear of the route.
class TerrainField {
  public:
    // What the ground is covered with, for its colour and for what grows or stands on it.
    enum class Cover : std::uint8_t { Grass, Meadow, Field, Forest, Rock, Snow };
    // A stretch of the route: the land within `clear` metres of the segment from a to b is flat,
    // and the hills rise over the next `ramp` metres.
    struct Corridor {
        float ax, az, bx, bz;
        float clear;
    };

    static constexpr float kRamp = 700.0f;
    static constexpr float kHighest = 260.0f;

    TerrainField(std::uint32_t seed, std::vector<Corridor> corridors);

    // The land of level 1..20: flat along its whole flight path and both runways.
    static TerrainField forLevel(int level);
    // The home airfield alone, as the free-roam scene has it.
    static TerrainField forAirfield();

    // Height of the land above the scene's ground, metres; 0 on the flat.
    float height(float x, float z) const;
    Cover cover(float x, float z) const;
    // 0 on the route, 1 where the hills have their full height.
    float wildness(float x, float z) const;
    // A number in [0, 1) that depends only on the seed, the point and `salt`, for scattering.
    float scatter(float x, float z, std::uint32_t salt) const;

    std::uint32_t seed() const { return seed_; }
    const std::vector<Corridor>& corridors() const { return corridors_; }

  private:
    float noise(float x, float z, std::uint32_t salt) const;
    float fractal(float x, float z, int octaves, std::uint32_t salt) const;

    std::uint32_t seed_;
    std::vector<Corridor> corridors_;
};

}  // namespace ws
