/*
 * Turns one HudReadout into window items at fixed reference positions, and adds nothing unless the
 * aircraft is flying. The read-out row comes first, then the compass tape, the target line beneath
 * it, the landing hold ring and, when it applies, the autopilot notice. These parts pass nothing
 * to one another and share only the scratch buffer_, so each text goes to its item before the next
 * is formatted. Within a part the background enters the list before whatever is written on it.
 */
#include "frontend/ui/FlightInstruments.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "presentation/hud/FlightHud.h"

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
// At 440 / 120 one degree is about 3.67 pixels, and the tape reaches 60 degrees to each side of
// the heading.
constexpr float kTapeDegrees = 120.0f;
constexpr glm::vec2 kTopAnchor{640.0f, 20.0f};
// The landing hold, anchored to the middle of the picture.
constexpr glm::vec2 kHoldAnchor{640.0f, 360.0f};

// Brings an angle into -180 up to but not including 180, so the sign gives the shorter way round.
// std::fmod keeps the sign of its input, hence the extra turn for negative remainders. Bearing 10
// on heading 350 is -340: fmod gives -160, plus 360 is 200, minus 180 is 20, a right turn.
float wrap180(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    return d - 180.0f;
}

// Adds a text item without its text; callers set that on the returned reference at once, and
// should be done with the reference before adding another item.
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
    if (hud.autopilot) {
        // Under the target line: who is flying, and how to take the controls back.
        const glm::vec2 at{kTapeLeft - 40.0f, kTapeTop + kTapeHeight + 58.0f};
        const glm::vec2 size{kTapeWidth + 80.0f, 30.0f};
        face(out, at, size, kTopAnchor);
        label(out, at, size, 20.0f, kHold, kTopAnchor).text =
            "AUTOPILOT flying - any stick input takes it back";
    }
}

void FlightInstruments::addReadouts(const HudReadout& hud, double realSeconds, UiListWriter& out) {
    struct Readout {
        const char* caption;
        const char* format;
        float value;
    };
    // Climb rates under 0.05 become zero, since %+.1f would print -0.03 as "-0.0"; it reads "+0.0"
    // instead. Throttle is a fraction shown as a percentage: 0.75 prints "75%".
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
        // After the last box x is left at 604, the stall light's slot, and the code below the loop
        // counts from there.
        x += kBoxWidth + kBoxGap;
    }
    // The attitude indicator after the stall light: horizon and pitch ladder.
    face(out, {x + kBoxWidth + kBoxGap, kRowTop - 20.0f}, {kRowHeight + 20.0f, kRowHeight + 20.0f},
         kRowAnchor)
        .cornerRadius = 48.0f;
    UiItem& horizon =
        out.add(UiKind::Horizon, kItemId, {x + kBoxWidth + kBoxGap + 2.0f, kRowTop - 18.0f},
                {kRowHeight + 16.0f, kRowHeight + 16.0f});
    horizon.angle = hud.bank;
    horizon.value = hud.pitch;
    horizon.interactive = false;
    horizon.anchor = kRowAnchor;
    if (hud.onGround && hud.rotateSpeed > 0.0f && hud.target == HudReadout::Target::Waypoint) {
        // The take-off cue over the speed box until the course is flown: the speed to pull
        // back at, lit once it is reached.
        const glm::vec2 at{20.0f, kRowTop - 34.0f};
        UiItem& cue = face(out, at, {kBoxWidth * 2.0f + kBoxGap, 30.0f}, kRowAnchor);
        if (hud.rotateNow) {
            cue.colour = {0.1f, 0.45f, 0.18f, 0.9f};
        }
        std::snprintf(buffer_.data(), buffer_.size(),
                      hud.rotateNow ? "PULL BACK NOW (%.0f m/s)" : "pull back at %.0f m/s",
                      static_cast<double>(hud.rotateSpeed));
        label(out, at, {kBoxWidth * 2.0f + kBoxGap, 30.0f}, 20.0f,
              hud.rotateNow ? kValue : kCaption, kRowAnchor)
            .text = buffer_.data();
    }
    // The stall light: dark with a dim word while all is well; lit, flashing and framed in
    // white with "STALL" in capitals when the wing is about to quit, so colour is never the only
    // sign. The sound comes with it (SoundBank's horn).
    const bool lit = hud.stallWarning && std::fmod(realSeconds, 0.5) < 0.3;
    // The white frame must enter the list before the light: it is 3 larger on every side, and the
    // light over it leaves just that edge showing. It follows the warning and not the flash, so it
    // stays steady.
    if (hud.stallWarning) {
        UiItem& frame = face(out, {x - 3.0f, kRowTop - 3.0f}, {kBoxWidth + 6.0f, kRowHeight + 6.0f},
                             kRowAnchor);
        frame.colour = {1.0f, 1.0f, 1.0f, 0.95f};
    }
    UiItem& light = face(out, {x, kRowTop}, {kBoxWidth, kRowHeight}, kRowAnchor);
    // lit holds for 0.3 s out of each 0.5 s; in the other 0.2 s the box falls back to the dark
    // face colour.
    if (lit) {
        light.colour = kWarning;
    }
    const glm::vec4 word = hud.stallWarning ? kValue : glm::vec4(0.55f, 0.58f, 0.62f, 1.0f);
    label(out, {x, kRowTop}, {kBoxWidth, kRowHeight}, hud.stallWarning ? 34.0f : 26.0f, word,
          kRowAnchor)
        .text = hud.stallWarning ? "STALL!" : "stall";
}

// Places marks by their distance from the heading, so the tape slides under a fixed caret. Marks
// run as unwrapped angles, which keeps them evenly spaced across north; only the printed number is
// folded into 0 to 359.
void FlightInstruments::addCompass(const HudReadout& hud, UiListWriter& out) {
    face(out, {kTapeLeft, kTapeTop}, {kTapeWidth, kTapeHeight}, kTopAnchor);
    const float perDegree = kTapeWidth / kTapeDegrees;
    const float centre = kTapeLeft + kTapeWidth * 0.5f;
    // First multiple of 10 inside the left end. Heading 5 gives ceil(-5.5) * 10 = -50, drawn near
    // x 438 and counted as 310 degrees.
    const float first = std::ceil((hud.heading - kTapeDegrees * 0.5f) / 10.0f) * 10.0f;
    for (float mark = first; mark <= hud.heading + kTapeDegrees * 0.5f; mark += 10.0f) {
        const float x = centre + (mark - hud.heading) * perDegree;
        // The remainder keeps the sign, so -50 stays -50 until 360 is added and the remainder
        // taken again. The result has to lie in 0 to 359 because degrees / 90 indexes the four
        // cardinals.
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
    // Past 56 degrees the marker is pinned near the end of the tape and turned sideways. A turn of
    // 100 is clamped to 56, about x 845, with angle 90. A target straight behind wraps to -180 and
    // so points left.
    const float half = kTapeDegrees * 0.5f - 4.0f;
    const bool beyond = std::abs(turn) > half;
    const float x = centre + std::clamp(turn, -half, half) * perDegree;
    UiItem& marker =
        out.add(UiKind::Arrow, kItemId, {x - 11.0f, kTapeTop + kTapeHeight - 4.0f}, {22.0f, 22.0f});
    marker.colour = kMarker;
    marker.angle = beyond ? (turn < 0.0f ? 270.0f : 90.0f) : 0.0f;
    marker.anchor = kTopAnchor;
}

// Formats the parts into local buffers and joins them in buffer_. snprintf cuts what does not fit
// and still terminates it, so an overlong part shortens the text.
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
    char steer[24] = "";
    // A string_view need not end in a zero byte, so it is printed with an explicit length.
    const std::string_view way = FlightHud::steerText(hud.steer);
    // Only a left or right turn carries a number, and abs drops its sign because the word gives
    // the side. The two escaped bytes are the UTF-8 degree sign.
    if (hud.steer == HudReadout::Steer::Left || hud.steer == HudReadout::Steer::Right) {
        std::snprintf(steer, sizeof steer, "%.*s %.0f\xC2\xB0", static_cast<int>(way.size()),
                      way.data(), static_cast<double>(std::abs(hud.nextTurn)));
    } else {
        std::snprintf(steer, sizeof steer, "%.*s", static_cast<int>(way.size()), way.data());
    }
    if (hud.target == HudReadout::Target::Waypoint) {
        // The ring's height against the aircraft's, so a climb or descent is read, not guessed.
        char height[24] = "level";
        // Under 3 m of difference counts as level, which keeps the word from flipping between
        // above and below.
        if (std::abs(hud.nextHeight) >= 3.0f) {
            std::snprintf(height, sizeof height, "%.0f m %s",
                          static_cast<double>(std::abs(hud.nextHeight)),
                          hud.nextHeight > 0.0f ? "above" : "below");
        }
        std::snprintf(buffer_.data(), buffer_.size(), "Waypoint %d of %d  %s  %s  %s", hud.waypoint,
                      hud.waypointCount, distance, steer, height);
    } else {
        // Three digits, with north written as 360: 90 prints "090" and 0 prints "360".
        std::snprintf(buffer_.data(), buffer_.size(), "Runway %03.0f\xC2\xB0  %s  %s",
                      static_cast<double>(hud.runwayHeading == 0.0f ? 360.0f : hud.runwayHeading),
                      distance, steer);
    }
    face(out, {kTapeLeft, kTapeTop + kTapeHeight + 20.0f}, {kTapeWidth, 32.0f}, kTopAnchor);
    label(out, {kTapeLeft, kTapeTop + kTapeHeight + 20.0f}, {kTapeWidth, 32.0f}, 24.0f, kMarker,
          kTopAnchor)
        .text = buffer_.data();
}

void FlightInstruments::addHoldRing(const HudReadout& hud, UiListWriter& out) {
    // An airborne pass through the zone shows nothing until some hold has built up; on the ground
    // the ring shows from zero.
    if (!hud.inLandingZone || (hud.holdProgress <= 0.0f && !hud.onGround)) {
        return;
    }
    // Above the middle of the picture, clear of any banner along the bottom: the ring of the
    // landing zone's hold, and what it asks of the pilot with the seconds still to go.
    const glm::vec2 at{592.0f, 236.0f};
    const glm::vec2 size{96.0f, 96.0f};
    face(out, at, size, kHoldAnchor).cornerRadius = 48.0f;
    UiItem& ring = out.add(UiKind::Ring, kItemId, at, size, 26.0f);
    ring.colour = {1.0f, 1.0f, 1.0f, 0.35f};
    ring.handleColour = kHold;
    ring.value = hud.holdProgress;
    ring.thickness = 8.0f;
    ring.anchor = kHoldAnchor;
    // The cast drops the fraction, so 0.999 reads 99% and not yet 100%.
    std::snprintf(buffer_.data(), buffer_.size(), "%d%%",
                  static_cast<int>(hud.holdProgress * 100.0f));
    ring.text = buffer_.data();
    // Rounded up so the count does not say 0 while time remains: 0.2 s left reads "1 s".
    std::snprintf(holdText_.data(), holdText_.size(), "Stop and hold here: %.0f s to go",
                  static_cast<double>(std::ceil(hud.holdSecondsLeft)));
    const glm::vec2 line{at.x - 212.0f, at.y + size.y + 6.0f};
    face(out, line, {size.x + 424.0f, 34.0f}, kHoldAnchor);
    label(out, line, {size.x + 424.0f, 34.0f}, 24.0f, kValue, kHoldAnchor).text = holdText_.data();
}

}  // namespace ws::frontend
