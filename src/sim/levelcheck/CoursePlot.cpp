/*
 * Draws one flight over its level course as a single SVG text with two views. svg() first grows a
 * ground rectangle around the course and the path and derives one scale from it, then finds the
 * greatest height, which sets both the path colours and the side view's vertical scale. After that
 * it draws the map from above and, below it, height against distance flown. Elements pile up in an
 * Svg in drawing order, so later ones cover earlier ones, and they are joined with the header and
 * closing tag at the end.
 */
#include "sim/levelcheck/CoursePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace ws::sim {

namespace {

// All in pixels. The two views are stacked, so the whole picture is 960 wide and 560 + 260 = 820
// high.
constexpr float kWidth = 960.0f;
constexpr float kTopHeight = 560.0f;
constexpr float kSideHeight = 260.0f;
constexpr float kMargin = 40.0f;
constexpr float kLegend = 30.0f;
// Obstacles this close to the path show in the side view too.
constexpr float kNear = 40.0f;

// A ground area, x and z.
struct Rect {
    float minX, minZ, maxX, maxZ;
};

// grow widens the area on all four sides: a box 20 wide centred on x = 0 spans -10..10, and with a
// grow of 40 it spans -50..50.
Rect footprint(const LevelCourse::Box& b, float grow = 0.0f) {
    return {b.centre.x - b.size.x / 2 - grow, b.centre.z - b.size.z / 2 - grow,
            b.centre.x + b.size.x / 2 + grow, b.centre.z + b.size.z / 2 + grow};
}

float top(const LevelCourse::Box& b) {
    return b.centre.y + b.size.y / 2;
}

// Blue near the ground through green to red at the highest point of the flight.
std::string heightColour(float height, float highest) {
    // The floor of 1 keeps the division defined for a flight that never leaves the ground. Halfway
    // up, t is 0.5, which gives red 0.5, green 1 and blue 0, written as #7fff00.
    const float t = std::clamp(height / std::max(highest, 1.0f), 0.0f, 1.0f);
    const float r = std::clamp(2.0f * t - 0.5f, 0.0f, 1.0f);
    const float g = 1.0f - std::abs(2.0f * t - 1.0f) * 0.8f;
    const float b = std::clamp(1.0f - 2.0f * t, 0.0f, 1.0f);
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(r * 255),
                  static_cast<int>(g * 255), static_cast<int>(b * 255));
    return text;
}

// The drawing as it is written, element by element, numbers to a tenth of a pixel.
class Svg {
  public:
    // Width and height are raised to at least one pixel, so a very thin shape stays visible.
    void rect(float x, float y, float w, float h, std::string_view fill, std::string_view stroke,
              float opacity = 1.0f) {
        print(
            "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"%s\" "
            "stroke=\"%s\" fill-opacity=\"%.2f\"/>\n",
            x, y, std::max(w, 1.0f), std::max(h, 1.0f), fill, stroke, opacity);
    }
    void line(float x0, float y0, float x1, float y1, std::string_view colour, float width) {
        print(
            "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" "
            "stroke-width=\"%.1f\" stroke-linecap=\"round\"/>\n",
            x0, y0, x1, y1, colour, width);
    }
    // The words go into the markup unescaped, so they must not contain "&" or "<".
    void text(float x, float y, std::string_view words, float size = 13.0f) {
        print(
            "<text x=\"%.1f\" y=\"%.1f\" font-family=\"sans-serif\" font-size=\"%.0f\">%s</text>\n",
            x, y, size, words);
    }
    // Moves the text out, so it is called once, after the last element.
    std::string take() { return std::move(out_); }

  private:
    // Each argument passes through convert() first, because snprintf can take neither a
    // string_view nor any other class object. An element longer than 399 characters would be cut
    // off, so long captions have to stay below that.
    template <class... Args>
    void print(const char* format, Args... args) {
        char buf[400];
        std::snprintf(buf, sizeof buf, format, convert(args)...);
        out_ += buf;
    }
    static double convert(float v) { return v; }
    // "%s" reads up to a null character and ignores the view's length, so a view passed in must
    // cover a whole null-terminated string, such as a literal or a std::string, never a part of
    // one.
    static const char* convert(std::string_view v) { return v.data(); }

    std::string out_;
};

}  // namespace

// An empty path is allowed: the course is still drawn, without path lines or side-view shapes.
std::string CoursePlot::svg(const LevelCourse& course, const std::vector<glm::vec3>& path) {
    // The view from above: everything of the course and the path, north up.
    Rect world = footprint(LevelCourse::kDepartureRunway);
    auto include = [&](const Rect& r) {
        world = {std::min(world.minX, r.minX), std::min(world.minZ, r.minZ),
                 std::max(world.maxX, r.maxX), std::max(world.maxZ, r.maxZ)};
    };
    include(footprint(course.arrivalRunway()));
    include(footprint(course.slowDownZone()));
    for (const auto& o : course.obstacles) {
        include(footprint(o.box));
    }
    for (const auto& a : course.lowAltitude) {
        include(footprint(a.box));
    }
    for (const auto& w : course.waypoints) {
        include({w.x, w.z, w.x, w.z});
    }
    for (const glm::vec3& p : path) {
        include({p.x, p.z, p.x, p.z});
    }
    // The title and legend take the top strip.
    const float scale = std::min((kWidth - 2 * kMargin) / (world.maxX - world.minX),
                                 (kTopHeight - 2 * kMargin - kLegend) / (world.maxZ - world.minZ));
    // The smaller of the two ratios was taken as scale, so both directions fit undistorted, and
    // the spare room is split evenly. A world of 1760 by 450 m gives min(880 / 1760, 450 / 450) =
    // 0.5, offsetX (960 - 880) / 2 = 40 and offsetY 30 + (530 - 225) / 2 = 182.5.
    const float offsetX = (kWidth - (world.maxX - world.minX) * scale) / 2;
    const float offsetY = kLegend + (kTopHeight - kLegend - (world.maxZ - world.minZ) * scale) / 2;
    auto sx = [&](float x) { return offsetX + (x - world.minX) * scale; };
    // Flipped, because y grows downwards in SVG while north, the larger z, belongs at the top.
    // That is also why box() below starts its rectangle at maxZ.
    auto sy = [&](float z) { return offsetY + (world.maxZ - z) * scale; };
    auto box = [&](Svg& s, const LevelCourse::Box& b, std::string_view fill, float opacity) {
        const Rect r = footprint(b);
        s.rect(sx(r.minX), sy(r.maxZ), (r.maxX - r.minX) * scale, (r.maxZ - r.minZ) * scale, fill,
               "#333", opacity);
    };

    // Starts at 1 so that the side view never divides by zero. Waypoints and obstacles count as
    // well as the path, so their tops fit into the side view.
    float highest = 1.0f;
    for (const glm::vec3& p : path) {
        highest = std::max(highest, p.y);
    }
    for (const auto& w : course.waypoints) {
        highest = std::max(highest, w.y + course.markerSize / 2);
    }
    for (const auto& o : course.obstacles) {
        highest = std::max(highest, top(o.box));
    }

    Svg s;
    char head[200];
    std::snprintf(head, sizeof head,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                  "viewBox=\"0 0 %.0f %.0f\">\n",
                  static_cast<double>(kWidth), static_cast<double>(kTopHeight + kSideHeight),
                  static_cast<double>(kWidth), static_cast<double>(kTopHeight + kSideHeight));
    std::string out = head;
    s.rect(0, 0, kWidth, kTopHeight + kSideHeight, "#f4f1e8", "none");
    char title[80];
    std::snprintf(title, sizeof title, "Level %d: from above (north up) and from the side",
                  course.level);
    s.text(12, 22, title, 15);
    s.text(12, 42,
           "path by height: blue low, red high; water and city low-altitude zones, hills green, "
           "towers red, balloons yellow, waypoints purple, runways grey",
           11);

    // Broad, see-through areas come first and obstacles, waypoints and the path last, so that the
    // small shapes are not buried.
    box(s, course.slowDownZone(), "#ffe9a8", 0.5f);
    box(s, LevelCourse::kDepartureRunway, "#555", 1.0f);
    box(s, course.arrivalRunway(), "#555", 1.0f);
    box(s, course.landingZone(), "#7bd389", 0.35f);
    for (const auto& a : course.lowAltitude) {
        box(s, a.box, a.surface == LevelCourse::Surface::Water ? "#6fa8dc" : "#aaaaaa", 0.55f);
    }
    for (const auto& o : course.obstacles) {
        box(s, o.box,
            o.kind == LevelCourse::ObstacleKind::Hill      ? "#5b8c3a"
            : o.kind == LevelCourse::ObstacleKind::Balloon ? "#f2b705"
                                                           : "#d9462b",
            0.9f);
    }
    for (const auto& w : course.waypoints) {
        // At least 3 pixels, so a marker is never smaller than 6 by 6 however far the map is
        // scaled down.
        const float half = std::max(course.markerSize / 2 * scale, 3.0f);
        s.rect(sx(w.x) - half, sy(w.z) - half, 2 * half, 2 * half, "none", "#c0127a");
    }
    // Starting at 1 pairs each point with the one before it, so a path of no points or one point
    // draws nothing. The segment takes the colour of its end point.
    for (std::size_t i = 1; i < path.size(); ++i) {
        s.line(sx(path[i - 1].x), sy(path[i - 1].z), sx(path[i].x), sy(path[i].z),
               heightColour(path[i].y, highest), 2.5f);
    }

    // The view from the side: height against the distance flown.
    const float sideTop = kTopHeight + 30.0f;
    const float sideBottom = kTopHeight + kSideHeight - 30.0f;
    // Running total of ground distance at each path point; climbing adds nothing. From (0, 0) to
    // (3, 4) in x and z adds 5 m whatever the change in height.
    std::vector<float> distance(path.size(), 0.0f);
    for (std::size_t i = 1; i < path.size(); ++i) {
        distance[i] =
            distance[i - 1] + std::hypot(path[i].x - path[i - 1].x, path[i].z - path[i - 1].z);
    }
    const float flown = std::max(distance.empty() ? 0.0f : distance.back(), 1.0f);
    auto dx = [&](float d) { return kMargin + d / flown * (kWidth - 2 * kMargin); };
    // The factor 1.1 leaves some headroom above the highest point. With highest at 100 m, 0 lies
    // at y = 790, 100 m at about 608 and 110 m at the top edge, 590. The caption below uses the
    // same factor and has to change with it.
    auto hy = [&](float h) { return sideBottom - h / (highest * 1.1f) * (sideBottom - sideTop); };
    s.line(kMargin, sideBottom, kWidth - kMargin, sideBottom, "#333", 1.0f);
    char scaleText[80];
    std::snprintf(scaleText, sizeof scaleText, "height 0 to %.0f m over %.0f m flown",
                  static_cast<double>(highest * 1.1f), static_cast<double>(flown));
    s.text(kMargin, sideTop - 8, scaleText);
    // Whatever lies under the path, drawn over the stretch of the path it lies under.
    auto under = [&](const LevelCourse::Box& b, float grow, std::string_view fill) {
        const Rect r = footprint(b, grow);
        // Walks the path once and draws a rectangle for each unbroken run of points inside the
        // area, so a path that crosses it twice gets two.
        std::size_t i = 0;
        while (i < path.size()) {
            auto inside = [&](std::size_t k) {
                return path[k].x >= r.minX && path[k].x <= r.maxX && path[k].z >= r.minZ &&
                       path[k].z <= r.maxZ;
            };
            if (!inside(i)) {
                ++i;
                continue;
            }
            const std::size_t from = i;
            while (i < path.size() && inside(i)) {
                ++i;
            }
            // i now stands one past the run, so its last point is i - 1. A run of a single point
            // has no length and is drawn 2 pixels wide. The rectangle reaches from the box's top
            // down to the ground line, whatever the height of its underside.
            const float x0 = dx(distance[from]);
            const float x1 = dx(distance[i - 1]);
            s.rect(x0, hy(top(b)), std::max(x1 - x0, 2.0f), sideBottom - hy(top(b)), fill, "#333",
                   0.6f);
        }
    };
    for (const auto& a : course.lowAltitude) {
        under(a.box, 0.0f, a.surface == LevelCourse::Surface::Water ? "#6fa8dc" : "#aaaaaa");
    }
    for (const auto& o : course.obstacles) {
        under(o.box, kNear, "#d9462b");
    }
    for (const auto& w : course.waypoints) {
        // A waypoint has no flown distance of its own, so it is placed at that of the path point
        // closest to it on the ground. The strict comparison keeps the earliest point when two are
        // equally close.
        std::size_t nearest = 0;
        float best = 1e30f;
        for (std::size_t i = 0; i < path.size(); ++i) {
            const float d = std::hypot(path[i].x - w.x, path[i].z - w.z);
            if (d < best) {
                best = d;
                nearest = i;
            }
        }
        if (!path.empty()) {
            const float half = course.markerSize / 2;
            // hy() falls as height rises, so the marker's upper edge is the y of the rectangle and
            // lower minus upper gives a positive height.
            s.rect(dx(distance[nearest]) - 3, hy(w.y + half), 6, hy(w.y - half) - hy(w.y + half),
                   "none", "#c0127a");
        }
    }
    // Drawn last so that the flight line stays on top of the obstacles and waypoint markers.
    for (std::size_t i = 1; i < path.size(); ++i) {
        s.line(dx(distance[i - 1]), hy(path[i - 1].y), dx(distance[i]), hy(path[i].y),
               heightColour(path[i].y, highest), 2.5f);
    }
    out += s.take();
    out += "</svg>\n";
    return out;
}

}  // namespace ws::sim
