/*
 * Draws the course as a square map by adding UI items to a list. fit() first finds one scale and
 * offset that hold the aircraft, the parking place, the waypoints and the arrival runway, and
 * later positions go through that projection. Items are added from background to foreground:
 * ground areas, runways, obstacles, route, waypoint rings, then the aircraft and the north mark.
 * They share one id and one anchor, the middle of the square.
 */
#include "frontend/ui/CourseMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/common.hpp>

#include "frontend/ui/FlightInstruments.h"
#include "levels/LevelCourse.h"

namespace ws::frontend {
namespace {

constexpr int kId = FlightInstruments::kItemId;
constexpr float kPadding = 14.0f;

/// World x/z to map space: north (+z) up, east (+x) right.
struct Projection {
    glm::vec2 worldMin;
    float scale;
    glm::vec2 origin;  // map-space top-left of the drawing area
    float height;      // of the drawing area

    glm::vec2 operator()(float x, float z) const {
        // Map y grows downwards, so z is subtracted. With origin.y 20, height 100 and scale 0.1,
        // the lowest z lands at 120 and a point 1000 m north of it at 20.
        return {origin.x + (x - worldMin.x) * scale, origin.y + height - (z - worldMin.y) * scale};
    }
};

Projection fit(const LevelCourse& course, const HudReadout& hud, glm::vec2 corner, float size) {
    // Starting from the aircraft means the box is never empty and the map zooms out when the
    // aircraft strays from the course.
    glm::vec2 lo{hud.position.x, hud.position.z};
    glm::vec2 hi = lo;
    const auto grow = [&](float x, float z) {
        lo = glm::min(lo, glm::vec2(x, z));
        hi = glm::max(hi, glm::vec2(x, z));
    };
    grow(LevelCourse::kParking.x, LevelCourse::kParking.z);
    for (const LevelCourse::Point& p : course.waypoints) {
        grow(p.x, p.z);
    }
    // The arguments run from the threshold along the arrival runway, so these two points are its
    // ends whichever way it faces.
    const LevelCourse::Point a = course.onArrival(0.0f, 0.0f);
    const LevelCourse::Point b = course.onArrival(course.arrival.length, 0.0f);
    grow(a.x, a.z);
    grow(b.x, b.z);
    const float inner = size - 2.0f * kPadding;
    // At least 1 m in each direction, so that coinciding points do not divide by zero.
    const glm::vec2 span = glm::max(hi - lo, glm::vec2(1.0f));
    // One scale for both axes keeps the course's shape. A map of size 200 has 172 inside the
    // padding; a course of 4000 by 2000 m gets 0.043 and covers 172 by 86, so centring moves it
    // down by 43.
    const float scale = inner / std::max(span.x, span.y);
    // Centre the course in the square.
    const glm::vec2 used = span * scale;
    const glm::vec2 origin = corner + glm::vec2(kPadding) + (glm::vec2(inner) - used) * 0.5f;
    return {lo, scale, origin, used.y};
}

UiItem& box(UiListWriter& out, glm::vec2 a, glm::vec2 b, glm::vec4 colour, glm::vec2 anchor) {
    // The corners may come in either order, which matters because the projection flips z. Sides
    // under 3 units are widened so that small areas stay visible.
    const glm::vec2 lo = glm::min(a, b);
    UiItem& item = out.add(UiKind::Panel, kId, lo, glm::max(glm::abs(b - a), glm::vec2(3.0f)));
    item.colour = colour;
    item.cornerRadius = 1.0f;
    item.interactive = false;
    item.anchor = anchor;
    return item;
}

UiItem& line(UiListWriter& out, glm::vec2 a, glm::vec2 b, glm::vec4 colour, float thickness,
             glm::vec2 anchor) {
    // The size is the signed step from a to b, unlike in box(): sorting the corners would turn
    // some lines the wrong way.
    UiItem& item = out.add(UiKind::Line, kId, a, b - a);
    item.colour = colour;
    item.thickness = thickness;
    item.anchor = anchor;
    return item;
}

}  // namespace

void CourseMap::add(const LevelCourse& course, const HudReadout& hud, glm::vec2 corner, float size,
                    UiListWriter& out) {
    const glm::vec2 anchor = corner + glm::vec2(size * 0.5f);
    UiItem& back = out.add(UiKind::Panel, kId, corner, {size, size});
    back.colour = {0.12f, 0.22f, 0.14f, 0.88f};
    back.interactive = false;
    back.anchor = anchor;
    const Projection at = fit(course, hud, corner, size);

    for (const LevelCourse::LowArea& area : course.lowAltitude) {
        const LevelCourse::Box& r = area.box;
        const bool water = area.surface == LevelCourse::Surface::Water;
        box(out, at(r.centre.x - r.size.x * 0.5f, r.centre.z - r.size.z * 0.5f),
            at(r.centre.x + r.size.x * 0.5f, r.centre.z + r.size.z * 0.5f),
            water ? glm::vec4(0.25f, 0.5f, 0.85f, 0.9f) : glm::vec4(0.55f, 0.55f, 0.58f, 0.9f),
            anchor);
    }
    const glm::vec4 runway{0.85f, 0.85f, 0.88f, 1.0f};
    const LevelCourse::Box& departure = LevelCourse::kDepartureRunway;
    // The departure runway lies along z, so its centre x and its two z ends describe it.
    line(out, at(departure.centre.x, departure.centre.z - departure.size.z * 0.5f),
         at(departure.centre.x, departure.centre.z + departure.size.z * 0.5f), runway, 5.0f,
         anchor);
    const LevelCourse::Point a = course.onArrival(0.0f, 0.0f);
    const LevelCourse::Point b = course.onArrival(course.arrival.length, 0.0f);
    line(out, at(a.x, a.z), at(b.x, b.z), runway, 5.0f, anchor);
    for (const LevelCourse::Obstacle& o : course.obstacles) {
        const glm::vec2 c = at(o.box.centre.x, o.box.centre.z);
        // Obstacles get a fixed mark of 6 by 6 units, since their true size could be too small to
        // see at this scale.
        box(out, c - glm::vec2(3.0f), c + glm::vec2(3.0f), {0.95f, 0.3f, 0.2f, 1.0f}, anchor);
    }

    // The route: climb-out, each waypoint in turn, the arrival runway's threshold.
    glm::vec2 from = at(LevelCourse::kLiftOff.x, LevelCourse::kLiftOff.z);
    // Runs one step past the last waypoint to add the leg to the runway: three waypoints give four
    // legs, none gives a single line from lift-off to threshold.
    for (std::size_t i = 0; i <= course.waypoints.size(); ++i) {
        const glm::vec2 to = i < course.waypoints.size()
                                 ? at(course.waypoints[i].x, course.waypoints[i].z)
                                 : at(a.x, a.z);
        line(out, from, to, {1.0f, 1.0f, 1.0f, 0.45f}, 1.5f, anchor);
        from = to;
    }
    for (std::size_t i = 0; i < course.waypoints.size(); ++i) {
        // The readout counts waypoints from 1. With waypoint 3 as the target, 1 and 2 are behind,
        // 3 is large and blue, and 4 is small and open.
        const int number = static_cast<int>(i) + 1;
        const bool next = hud.target == HudReadout::Target::Waypoint && number == hud.waypoint;
        // Once the runway is the target, the whole route counts as flown.
        const bool behind = hud.target == HudReadout::Target::Runway || number < hud.waypoint;
        const glm::vec2 c = at(course.waypoints[i].x, course.waypoints[i].z);
        const float r = next ? 11.0f : 8.0f;
        UiItem& ring = out.add(UiKind::Ring, kId, c - glm::vec2(r), glm::vec2(2.0f * r), 14.0f);
        ring.colour = next ? glm::vec4(0.2f, 0.85f, 1.0f, 1.0f) : glm::vec4(1.0f);
        ring.handleColour = ring.colour;
        // Waypoints behind are full circles, the others open ones.
        ring.value = behind ? 1.0f : 0.0f;
        // A ring as thick as its radius closes into a disc.
        ring.thickness = behind ? r : 2.5f;
        ring.anchor = anchor;
        const int length = std::snprintf(buffer_.data(), buffer_.size(), "%d", number);
        UiItem& label =
            out.add(UiKind::Label, kId, c + glm::vec2(r, -r - 6.0f), {24.0f, 18.0f}, 14.0f);
        // A failed format returns a negative length, which becomes an empty label here.
        label.text.assign(buffer_.data(), static_cast<std::size_t>(std::max(length, 0)));
        label.align = UiAlign::Left;
        label.anchor = anchor;
    }

    // Shifted by half its size of 18 so that the arrow's middle sits on the aircraft's position.
    UiItem& plane = out.add(UiKind::Arrow, kId,
                            at(hud.position.x, hud.position.z) - glm::vec2(9.0f), glm::vec2(18.0f));
    plane.colour = {1.0f, 0.85f, 0.2f, 1.0f};
    plane.angle = hud.heading;
    plane.anchor = anchor;

    UiItem& north =
        out.add(UiKind::Label, kId, corner + glm::vec2(4.0f, 2.0f), {30.0f, 20.0f}, 16.0f);
    north.text.assign(1, 'N');
    north.align = UiAlign::Left;
    north.anchor = anchor;
}

}  // namespace ws::frontend
