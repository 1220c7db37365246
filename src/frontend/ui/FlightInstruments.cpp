#include "frontend/ui/FlightInstruments.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ws::frontend {
namespace {

constexpr glm::vec4 kFace{0.05f, 0.07f, 0.1f, 0.72f};
constexpr glm::vec4 kCaption{0.75f, 0.8f, 0.86f, 1.0f};
constexpr glm::vec4 kValue{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kWarning{0.95f, 0.2f, 0.12f, 0.95f};
constexpr glm::vec4 kMarker{0.2f, 0.85f, 1.0f, 1.0f};
constexpr glm::vec4 kHold{0.35f, 0.95f, 0.45f, 1.0f};

// The read-out row along the bottom left.
constexpr float kRowTop = 604.0f;
constexpr float kRowHeight = 76.0f;
constexpr float kBoxWidth = 138.0f;
constexpr float kBoxGap = 8.0f;
constexpr glm::vec2 kRowAnchor{20.0f, 690.0f};

// The compass tape under the countdown: 120 degrees across 440 reference pixels.
constexpr float kTapeLeft = 420.0f;
constexpr float kTapeWidth = 440.0f;
constexpr float kTapeTop = 76.0f;
constexpr float kTapeHeight = 40.0f;
constexpr float kTapeDegrees = 120.0f;
constexpr glm::vec2 kTopAnchor{640.0f, 20.0f};

float wrap180(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    return d - 180.0f;
}

UiItem& label(UiListWriter& out, glm::vec2 at, glm::vec2 size, float font, glm::vec4 colour,
              glm::vec2 anchor, UiAlign align = UiAlign::Centre) {
    UiItem& item = out.add(UiKind::Label, FlightInstruments::kItemId, at, size, font);
    item.textColour = colour;
    item.align = align;
    item.anchor = anchor;
    return item;
}

UiItem& face(UiListWriter& out, glm::vec2 at, glm::vec2 size, glm::vec2 anchor) {
    UiItem& item = out.add(UiKind::Panel, FlightInstruments::kItemId, at, size);
    item.colour = kFace;
    item.interactive = false;
    item.anchor = anchor;
    return item;
}

}  // namespace

void FlightInstruments::add(const HudReadout& hud, double realSeconds, UiListWriter& out) {
    if (!hud.flying) {
        return;
    }
    addReadouts(hud, realSeconds, out);
    addCompass(hud, out);
    addTarget(hud, out);
    addHoldRing(hud, out);
}

void FlightInstruments::addReadouts(const HudReadout& hud, double realSeconds, UiListWriter& out) {
    struct Readout {
        const char* caption;
        const char* format;
        float value;
    };
    const Readout readouts[] = {
        {"SPEED m/s", "%.0f", hud.airspeed},
        {"HEIGHT m", "%.0f", hud.height},
        {"CLIMB m/s", "%+.1f", std::abs(hud.verticalSpeed) < 0.05f ? 0.0f : hud.verticalSpeed},
        {"THROTTLE", "%.0f%%", hud.throttle * 100.0f},
    };
    float x = 20.0f;
    for (const Readout& r : readouts) {
        face(out, {x, kRowTop}, {kBoxWidth, kRowHeight}, kRowAnchor);
        label(out, {x, kRowTop + 4.0f}, {kBoxWidth, 24.0f}, 18.0f, kCaption, kRowAnchor).text =
            r.caption;
        std::snprintf(buffer_.data(), buffer_.size(), r.format, static_cast<double>(r.value));
        label(out, {x, kRowTop + 28.0f}, {kBoxWidth, 44.0f}, 36.0f, kValue, kRowAnchor).text =
            buffer_.data();
        x += kBoxWidth + kBoxGap;
    }
    // The stall light: dark with a dim word while all is well; lit, flashing and framed in
    // white with "STALL" in capitals when the wing is about to quit, so colour is never the only
    // sign. The sound comes with it (SoundBank's horn).
    const bool lit = hud.stallWarning && std::fmod(realSeconds, 0.5) < 0.3;
    if (hud.stallWarning) {
        UiItem& frame = face(out, {x - 3.0f, kRowTop - 3.0f}, {kBoxWidth + 6.0f, kRowHeight + 6.0f},
                             kRowAnchor);
        frame.colour = {1.0f, 1.0f, 1.0f, 0.95f};
    }
    UiItem& light = face(out, {x, kRowTop}, {kBoxWidth, kRowHeight}, kRowAnchor);
    if (lit) {
        light.colour = kWarning;
    }
    const glm::vec4 word = hud.stallWarning ? kValue : glm::vec4(0.55f, 0.58f, 0.62f, 1.0f);
    label(out, {x, kRowTop}, {kBoxWidth, kRowHeight}, hud.stallWarning ? 34.0f : 26.0f, word,
          kRowAnchor)
        .text = hud.stallWarning ? "STALL!" : "stall";
}

void FlightInstruments::addCompass(const HudReadout& hud, UiListWriter& out) {
    face(out, {kTapeLeft, kTapeTop}, {kTapeWidth, kTapeHeight}, kTopAnchor);
    const float perDegree = kTapeWidth / kTapeDegrees;
    const float centre = kTapeLeft + kTapeWidth * 0.5f;
    const float first = std::ceil((hud.heading - kTapeDegrees * 0.5f) / 10.0f) * 10.0f;
    for (float mark = first; mark <= hud.heading + kTapeDegrees * 0.5f; mark += 10.0f) {
        const float x = centre + (mark - hud.heading) * perDegree;
        const int degrees = (static_cast<int>(std::lround(mark)) % 360 + 360) % 360;
        const bool major = degrees % 30 == 0;
        UiItem& tick = out.add(UiKind::Line, kItemId, {x, kTapeTop + kTapeHeight},
                               {0.0f, major ? -12.0f : -6.0f});
        tick.colour = kValue;
        tick.thickness = 2.0f;
        tick.anchor = kTopAnchor;
        const bool roomy = x > kTapeLeft + 16.0f && x < kTapeLeft + kTapeWidth - 16.0f;
        if (major && roomy) {
            static constexpr const char* kCardinal[] = {"N", "E", "S", "W"};
            if (degrees % 90 == 0) {
                std::snprintf(buffer_.data(), buffer_.size(), "%s", kCardinal[degrees / 90]);
            } else {
                std::snprintf(buffer_.data(), buffer_.size(), "%d", degrees / 10);
            }
            label(out, {x - 30.0f, kTapeTop + 1.0f}, {60.0f, 24.0f}, 20.0f, kValue, kTopAnchor)
                .text = buffer_.data();
        }
    }
    // The aircraft's heading: a caret over the middle of the tape and the number under it.
    UiItem& caret =
        out.add(UiKind::Arrow, kItemId, {centre - 8.0f, kTapeTop - 14.0f}, {16.0f, 16.0f});
    caret.colour = kValue;
    caret.angle = 180.0f;
    caret.anchor = kTopAnchor;

    // The next target's bearing: a cyan marker on the tape, or an arrow at the end the turn goes.
    if (hud.target == HudReadout::Target::None) {
        return;
    }
    const float turn = wrap180(hud.nextBearing - hud.heading);
    const float half = kTapeDegrees * 0.5f - 4.0f;
    const bool beyond = std::abs(turn) > half;
    const float x = centre + std::clamp(turn, -half, half) * perDegree;
    UiItem& marker =
        out.add(UiKind::Arrow, kItemId, {x - 11.0f, kTapeTop + kTapeHeight - 4.0f}, {22.0f, 22.0f});
    marker.colour = kMarker;
    marker.angle = beyond ? (turn < 0.0f ? 270.0f : 90.0f) : 0.0f;
    marker.anchor = kTopAnchor;
}

void FlightInstruments::addTarget(const HudReadout& hud, UiListWriter& out) {
    if (hud.target == HudReadout::Target::None) {
        return;
    }
    char distance[16];
    if (hud.nextDistance >= 1000.0f) {
        std::snprintf(distance, sizeof distance, "%.1f km",
                      static_cast<double>(hud.nextDistance / 1000.0f));
    } else {
        std::snprintf(distance, sizeof distance, "%.0f m", static_cast<double>(hud.nextDistance));
    }
    const float turn = wrap180(hud.nextBearing - hud.heading);
    char steer[24] = "ahead";
    if (std::abs(turn) >= 5.0f) {
        std::snprintf(steer, sizeof steer, "%s %.0f\xC2\xB0", turn < 0.0f ? "left" : "right",
                      static_cast<double>(std::abs(turn)));
    }
    if (hud.target == HudReadout::Target::Waypoint) {
        std::snprintf(buffer_.data(), buffer_.size(), "Waypoint %d of %d  %s  %s", hud.waypoint,
                      hud.waypointCount, distance, steer);
    } else {
        std::snprintf(buffer_.data(), buffer_.size(), "Runway  %s  %s", distance, steer);
    }
    face(out, {kTapeLeft, kTapeTop + kTapeHeight + 20.0f}, {kTapeWidth, 32.0f}, kTopAnchor);
    label(out, {kTapeLeft, kTapeTop + kTapeHeight + 20.0f}, {kTapeWidth, 32.0f}, 24.0f, kMarker,
          kTopAnchor)
        .text = buffer_.data();
}

void FlightInstruments::addHoldRing(const HudReadout& hud, UiListWriter& out) {
    if (!hud.inLandingZone || hud.holdProgress <= 0.0f) {
        return;
    }
    // Right of the read-outs: how much of the landing zone's hold is done, ring and number.
    const glm::vec2 at{760.0f, kRowTop - 20.0f};
    const glm::vec2 size{96.0f, 96.0f};
    face(out, at, size, kRowAnchor).cornerRadius = 48.0f;
    UiItem& ring = out.add(UiKind::Ring, kItemId, at, size, 26.0f);
    ring.colour = {1.0f, 1.0f, 1.0f, 0.35f};
    ring.handleColour = kHold;
    ring.value = hud.holdProgress;
    ring.thickness = 8.0f;
    ring.anchor = kRowAnchor;
    std::snprintf(buffer_.data(), buffer_.size(), "%d%%",
                  static_cast<int>(hud.holdProgress * 100.0f));
    ring.text = buffer_.data();
    label(out, {at.x - 30.0f, at.y + size.y}, {size.x + 60.0f, 24.0f}, 18.0f, kValue, kRowAnchor)
        .text = "HOLD";
}

}  // namespace ws::frontend
