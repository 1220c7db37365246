#pragma once

#include <span>
#include <vector>

namespace ws {

// The course of one level: where its waypoints, obstacles, low-altitude areas and destination
// runway lie. Every level takes off from the same runway at the origin, nose to the north (+z),
// so a course only names what comes after the climb-out. The level scene builds its zones and
// props from this, and whatever flies a level for the player (an autopilot, the map, the tests)
// reads it to know the way.
struct LevelCourse {
    struct Point {
        float x;
        float y;
        float z;
    };
    // An axis-aligned box in world space, metres.
    struct Box {
        Point centre;
        Point size;
    };
    enum class ObstacleKind { Tower, Hill, Balloon };
    struct Obstacle {
        ObstacleKind kind;
        Box box;
    };
    // What lies under a low-altitude area; only its look depends on it.
    enum class Surface { Water, City };
    struct LowArea {
        Surface surface;
        Box box;
    };
    enum class Heading { North, East, South, West };
    // The light a level is flown in; the window draws its sky, sun and fog from it.
    enum class Sky { Day, Dawn, Dusk, Night };
    // What a course is remembered by. A bridge's box is its deck, held up by a pylon at each end
    // of its long side, and is flown under; a ridge is a long hill beside the route. Both are
    // solid and fail the level like any obstacle. An island is a patch of land in open sea that
    // the arrival runway stands on; a crosswind runway crosses the arrival runway. Those two are
    // only to be seen.
    enum class LandmarkKind { Bridge, Ridge, Island, CrosswindRunway };
    struct Landmark {
        LandmarkKind kind;
        Box box;
    };
    // A runway that starts at `threshold` (on the ground) and runs `length` along `heading`.
    struct Runway {
        Point threshold;
        Heading heading;
        float length;
    };

    // Shared by every level: the departure runway and what the climb-out passes through.
    static constexpr float kRunwayWidth = 30.0f;
    static constexpr Point kParking{0.0f, 1.0f, 0.0f};
    static constexpr Box kDepartureRunway{{0.0f, -0.5f, 200.0f}, {kRunwayWidth, 1.0f, 500.0f}};
    static constexpr Box kStartZone{{0.0f, 5.0f, 0.0f}, {30.0f, 10.0f, 30.0f}};
    // Tall and wide, so any climb-out clears the take-off prompts: a steep one flown by hand,
    // the autopilot's gentle one, or one that drifts off the runway's line.
    static constexpr Box kPopupZone{{0.0f, 150.0f, 400.0f}, {300.0f, 300.0f, 80.0f}};
    static constexpr Box kHintZone{{0.0f, 50.0f, 700.0f}, {200.0f, 100.0f, 80.0f}};
    // Where the take-off run leaves the ground and where the climb-out passes the popup zone.
    static constexpr Point kLiftOff{0.0f, 1.0f, 250.0f};
    static constexpr Point kClimbOut{0.0f, 30.0f, 450.0f};
    // On the arrival runway: where the wheels meet it and where the landing run ends, measured
    // from the threshold.
    static constexpr float kTouchdownDistance = 80.0f;
    static constexpr float kStopDistance = 300.0f;
    static constexpr float kPylonWidth = 16.0f;
    // How far the open sea reaches beyond an island's shore.
    static constexpr float kSeaReach = 900.0f;
    // How far the home airfield's land reaches beyond the departure runway's sides and ends.
    static constexpr float kHomeFieldMargin = 250.0f;

    int level;
    // Edge of the cube a waypoint marker senses; smaller markers are harder to hit.
    float markerSize;
    // In the order they are to be flown; the last lies on the arrival runway's centre line.
    std::span<const Point> waypoints;
    std::span<const Obstacle> obstacles;
    std::span<const LowArea> lowAltitude;
    Runway arrival;
    Sky sky = Sky::Day;
    std::span<const Landmark> landmarks;

    // The two pylons of a bridge: at the ends of the deck's long side, from the ground to the
    // deck's top.
    static constexpr Box pylon(const Box& deck, int end) {
        const bool eastWest = deck.size.x >= deck.size.z;
        const float side = end == 0 ? -0.5f : 0.5f;
        const float top = deck.centre.y + deck.size.y * 0.5f;
        const Point at{deck.centre.x + (eastWest ? side * deck.size.x : 0.0f), top * 0.5f,
                       deck.centre.z + (eastWest ? 0.0f : side * deck.size.z)};
        return {at, {kPylonWidth, top, kPylonWidth}};
    }

    // Unit vector along the arrival runway, in the landing direction.
    constexpr Point arrivalDirection() const {
        switch (arrival.heading) {
            case Heading::North:
                return {0.0f, 0.0f, 1.0f};
            case Heading::East:
                return {1.0f, 0.0f, 0.0f};
            case Heading::South:
                return {0.0f, 0.0f, -1.0f};
            case Heading::West:
                break;
        }
        return {-1.0f, 0.0f, 0.0f};
    }
    // Compass heading of the landing, 0 along +z and 90 along +x, as the flight model has it.
    constexpr float arrivalHeadingDegrees() const {
        return 90.0f * static_cast<float>(static_cast<int>(arrival.heading));
    }
    // A point `along` metres down the arrival runway from its threshold, `height` above it.
    constexpr Point onArrival(float along, float height) const {
        const Point d = arrivalDirection();
        return {arrival.threshold.x + d.x * along, arrival.threshold.y + height,
                arrival.threshold.z + d.z * along};
    }
    constexpr Box arrivalRunway() const {
        return {onArrival(arrival.length * 0.5f, -0.5f), alongArrival(arrival.length, 1.0f)};
    }
    // The runway and a margin around it, up to the height of a hangar roof.
    constexpr Box landingZone() const {
        return {onArrival(arrival.length * 0.5f, 10.0f),
                alongArrival(arrival.length + 40.0f, 20.0f, 60.0f)};
    }
    // The final approach, from 900 m out to 100 m short of the threshold.
    constexpr Box slowDownZone() const {
        return {onArrival(-500.0f, 75.0f), alongArrival(800.0f, 150.0f, 200.0f)};
    }
    constexpr Box thresholdMarker() const {
        return {onArrival(0.0f, 4.0f), alongArrival(10.0f, 8.0f, 40.0f)};
    }
    constexpr Point touchdown() const { return onArrival(kTouchdownDistance, kParking.y); }
    constexpr Point stopPoint() const { return onArrival(kStopDistance, kParking.y); }

    // The way a pilot flies the level, point after point: from the parking spot along the
    // take-off run, through the climb-out, the hint zone and every waypoint, down the final
    // approach to the touchdown point and along the landing run to a stop.
    std::vector<Point> flightPath() const;

    // The open sea round the course's islands, as boxes one metre deep at ground level that
    // cover the water and nothing else: the islands, the home airfield and every runway are cut
    // out of it, so what is drawn as sea is exactly where the wheels or hull meet water.
    std::vector<Box> openSea() const;
    // Whether a point lies over that sea, counting `margin` metres of the shore as sea.
    bool overOpenSea(float x, float z, float margin = 0.0f) const;

  private:
    // A size `along` the arrival runway by `height` by `across` it.
    constexpr Point alongArrival(float along, float height, float across = kRunwayWidth) const {
        const bool northSouth =
            arrival.heading == Heading::North || arrival.heading == Heading::South;
        return northSouth ? Point{across, height, along} : Point{along, height, across};
    }
};

}  // namespace ws
