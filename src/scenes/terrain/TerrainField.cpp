/*
 * Computes terrain height and ground cover for any point directly from a seed, with no stored
 * grid. Hashed lattice values are blended into noise, several octaves of it form swells and
 * ridges, and the result is scaled by how far the point lies from the corridors. Inside a corridor
 * the height is exactly 0, which keeps routes, runways and landmarks clear. The same seed and
 * corridors give the same ground on every call.
 */
#include "scenes/terrain/TerrainField.h"

#include <algorithm>
#include <cmath>

#include "levels/LevelCourses.h"

namespace ws {

namespace {

// Route stretches closer than this are flat; the take-off and landing runs get more room.
constexpr float kRouteClear = 450.0f;
constexpr float kRunwayClear = 600.0f;

// Xor-shifts and odd multipliers can each be undone, so different inputs never give the same
// output. Zero maps to zero.
std::uint32_t mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

float lattice(std::int32_t x, std::int32_t z, std::uint32_t seed) {
    const std::uint32_t h = mix(static_cast<std::uint32_t>(x) * 0x9e3779b1U ^
                                mix(static_cast<std::uint32_t>(z) * 0x85ebca77U ^ seed));
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24, so the result is at
    // least 0 and always below 1.
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

// Flat at both ends, so neighbouring cells join without a crease: 0.25 gives 0.0625 * 2.5 = 0.156.
float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

float distanceToSegment(float px, float pz, const TerrainField::Corridor& c) {
    const float dx = c.bx - c.ax;
    const float dz = c.bz - c.az;
    const float length2 = dx * dx + dz * dz;
    // A corridor whose ends coincide has length 0; t = 0 avoids the division and makes it a
    // circle. forLevel relies on this for low areas and landmarks.
    float t = length2 > 0.0f ? ((px - c.ax) * dx + (pz - c.az) * dz) / length2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(px - (c.ax + t * dx), pz - (c.az + t * dz));
}

}  // namespace

TerrainField::TerrainField(std::uint32_t seed, std::vector<Corridor> corridors)
    : seed_(seed), corridors_(std::move(corridors)) {}

TerrainField TerrainField::forLevel(int level) {
    const LevelCourse& course = levelCourse(level);
    std::vector<Corridor> corridors;
    const auto path = course.flightPath();
    for (std::size_t i = 1; i < path.size(); ++i) {
        corridors.push_back({path[i - 1].x, path[i - 1].z, path[i].x, path[i].z, kRouteClear});
    }
    // The departure runway from behind the parking spot, and the arrival runway with its
    // approach, get room for circling.
    const auto& dep = LevelCourse::kDepartureRunway;
    // Starts half a runway length behind the near end: a runway of 1000 centred on z = 0 is
    // cleared from -1000 to 500.
    corridors.push_back({dep.centre.x, dep.centre.z - dep.size.z, dep.centre.x,
                         dep.centre.z + dep.size.z * 0.5f, kRunwayClear});
    const auto start = course.onArrival(-1000.0f, 0.0f);
    const auto end = course.onArrival(course.arrival.length + 300.0f, 0.0f);
    corridors.push_back({start.x, start.z, end.x, end.z, kRunwayClear});
    for (const auto& area : course.lowAltitude) {
        // Half the longer side plus a margin: an area of 400 by 200 is cleared to a radius of 350,
        // while its corners lie about 224 out.
        const float reach = 0.5f * std::max(area.box.size.x, area.box.size.z);
        corridors.push_back({area.box.centre.x, area.box.centre.z, area.box.centre.x,
                             area.box.centre.z, reach + 150.0f});
    }
    for (const auto& landmark : course.landmarks) {
        const float reach = 0.5f * std::max(landmark.box.size.x, landmark.box.size.z);
        // An island also needs the sea around it flat, or hills would rise through the water.
        const float sea =
            landmark.kind == LevelCourse::LandmarkKind::Island ? LevelCourse::kSeaReach : 0.0f;
        corridors.push_back({landmark.box.centre.x, landmark.box.centre.z, landmark.box.centre.x,
                             landmark.box.centre.z, reach + sea + 150.0f});
    }
    return TerrainField(0x5eed0000U + static_cast<std::uint32_t>(level), std::move(corridors));
}

TerrainField TerrainField::forAirfield() {
    return TerrainField(0x5eedf1e1U, {{0.0f, -400.0f, 0.0f, 1400.0f, 900.0f}});
}

float TerrainField::noise(float x, float z, std::uint32_t salt) const {
    // Floor, not truncation, keeps cells even below zero: -0.3 falls in cell -1 with fraction 0.7.
    const float fx = std::floor(x);
    const float fz = std::floor(z);
    const auto ix = static_cast<std::int32_t>(fx);
    const auto iz = static_cast<std::int32_t>(fz);
    const float tx = smooth(x - fx);
    const float tz = smooth(z - fz);
    const std::uint32_t s = seed_ ^ mix(salt);
    const float a = lattice(ix, iz, s);
    const float b = lattice(ix + 1, iz, s);
    const float c = lattice(ix, iz + 1, s);
    const float d = lattice(ix + 1, iz + 1, s);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

float TerrainField::fractal(float x, float z, int octaves, std::uint32_t salt) const {
    float sum = 0.0f;
    float amplitude = 0.5f;
    float scale = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * noise(x * scale, z * scale, salt + static_cast<std::uint32_t>(i));
        amplitude *= 0.5f;
        // Slightly more than 2, so the lattice lines of successive octaves do not keep coinciding.
        scale *= 2.03f;
    }
    // Divides by the sum of the amplitudes to stay within 0 to 1. Four octaves add up to 0.9375,
    // and amplitude ends at 0.03125, giving 1 - 0.0625. With zero octaves this would be 0 / 0, so
    // pass at least one.
    return sum / (1.0f - amplitude * 2.0f);
}

float TerrainField::wildness(float x, float z) const {
    float nearest = 1e9f;
    for (const Corridor& c : corridors_) {
        // Negative inside a corridor, which the clamp below turns into 0. With no corridors the
        // start value stands and the ground is fully wild.
        nearest = std::min(nearest, distanceToSegment(x, z, c) - c.clear);
    }
    return smooth(std::clamp(nearest / kRamp, 0.0f, 1.0f));
}

float TerrainField::height(float x, float z) const {
    const float wild = wildness(x, z);
    if (wild <= 0.0f) {
        return 0.0f;
    }
    // Broad swells with ridged mountains where the swell is high.
    const float swell = fractal(x / 1400.0f, z / 1400.0f, 4, 1);
    // Folds the noise at its middle: 0.5 gives a crest of 1, while 0 and 1 both give 0.
    const float ridged = 1.0f - std::abs(fractal(x / 700.0f, z / 700.0f, 3, 7) * 2.0f - 1.0f);
    // Mountains begin only where the swell exceeds 0.25; a swell of 0.6 gives 0.49^1.5, about
    // 0.34.
    const float mountains = std::pow(std::clamp(swell * 1.4f - 0.35f, 0.0f, 1.0f), 1.5f);
    const float h = 0.35f * swell + 0.65f * mountains * ridged;
    return kHighest * wild * h;
}

TerrainField::Cover TerrainField::cover(float x, float z) const {
    const float h = height(x, z);
    if (h > kHighest * 0.62f) {
        return Cover::Snow;
    }
    if (h > kHighest * 0.42f) {
        return Cover::Rock;
    }
    const float patch = noise(x / 260.0f, z / 260.0f, 31);
    // The height test keeps forest off the flat corridors; such a patch on low ground ends up as
    // grass.
    if (patch > 0.62f && h > 4.0f) {
        return Cover::Forest;
    }
    if (patch < 0.3f) {
        return Cover::Field;
    }
    return patch < 0.45f ? Cover::Meadow : Cover::Grass;
}

float TerrainField::scatter(float x, float z, std::uint32_t salt) const {
    // One fixed value per unit cell, so callers choose the spacing by scaling x and z.
    return lattice(static_cast<std::int32_t>(std::floor(x)),
                   static_cast<std::int32_t>(std::floor(z)), seed_ ^ mix(salt + 101U));
}

}  // namespace ws
