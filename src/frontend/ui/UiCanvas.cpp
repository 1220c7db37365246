/*
 * Fits the reference layout to the window, resolves the pointer against the list, then paints the
 * items front to back of the vector. draw sets the placement first, because hit tests, pointer
 * conversion and painting all read it. trackPointer runs before any painting, so a press shows in
 * the frame it arrives and a release has already let go of its item. Between frames the press is
 * remembered by item id, bar flag and grab offset, never by index, so the list may be rebuilt
 * while the pointer is down. Searches run from the back of the list, since later items are painted
 * over earlier ones.
 */
#include "frontend/ui/UiCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/vec3.hpp>

namespace ws::frontend {
namespace {

// Scales the colour channels and leaves alpha alone, so a shade of an opaque colour is still
// opaque, which droppedBox tests for. A factor above 1 brightens.
glm::vec4 darker(const glm::vec4& c, float f) {
    return glm::vec4(glm::vec3(c) * f, c.a);
}

// Half-open on both axes: a point on the edge shared by two touching boxes belongs to the right or
// lower one only.
bool contains(const UiPlacement::Box& box, glm::vec2 p) {
    return p.x >= box.min.x && p.y >= box.min.y && p.x < box.max.x && p.y < box.max.y;
}

constexpr float kDegrees = 3.14159265f / 180.0f;
constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 90.0f / 255.0f};
constexpr glm::vec4 kRim{0.0f, 0.0f, 0.0f, 170.0f / 255.0f};

/// A box over its shadow, `drop` lower (a drop of 0 or more pixels, straight down). The part of
/// an opaque shadow under an opaque box never shows, so only the strip from where the box's lower
/// corners begin to round down to the shadow's bottom is filled: on a software rasteriser every
/// covered pixel costs, and a full second box doubled a button's cost.
void droppedBox(UiPainter& painter, glm::vec2 a, glm::vec2 b, float drop, const glm::vec4& shadow,
                const glm::vec4& fill, float rounding) {
    const glm::vec2 offset(0.0f, drop);
    // Example for opaque colours: a box from y 100 to 140 with rounding 8 and drop 4 starts its
    // strip at max(104, 140 - 16) = 124 and ends it at 144. If either colour is translucent the
    // top stays at 104 and the whole shadow is filled.
    glm::vec2 top = a + offset;
    if (shadow.a >= 1.0f && fill.a >= 1.0f) {
        // Two radii up, so the strip's own rounded top corners stay under the box.
        const float r = std::min({rounding, 0.5f * (b.x - a.x), 0.5f * (b.y - a.y)});
        top.y = std::max(top.y, b.y - 2.0f * r);
        if (drop <= 0.0f) {
            top.y = b.y;  // wholly hidden
        }
    }
    // With a drop of 0 and opaque colours top.y equals b.y, so nothing is filled for the shadow.
    if (top.y < b.y + drop) {
        painter.rectFilled(top, b + offset, shadow, rounding);
    }
    painter.rectFilled(a, b, fill, rounding);
}

/// The handle's rectangle in reference space: [start, end) along the bar's axis.
struct HandleSpan {
    float start;
    float length;
};

// A track of 200 with handleFraction 0.2 has a handle of 40 and a travel of 160. Value 0.25 then
// starts the handle at 40 on a horizontal bar and at 120 on a vertical one. The lower limit of
// 0.05 keeps a handle to see and grab however small the fraction.
HandleSpan handleSpan(const UiItem& bar) {
    const float track = bar.vertical ? bar.size.y : bar.size.x;
    const float length = std::clamp(bar.handleFraction, 0.05f, 1.0f) * track;
    const float travel = track - length;
    const float value = std::clamp(bar.value, 0.0f, 1.0f);
    // Vertical bars count from the bottom, so value 1 puts the handle at the top.
    const float start = bar.vertical ? (1.0f - value) * travel : value * travel;
    return {start, length};
}

// The inverse of handleSpan, so both must clamp handleFraction alike or the handle would drift
// from the pointer. On a horizontal track of 200 with a handle of 40, a pointer at 100 that
// grabbed the handle at 20 gives (100 - 20) / 160 = 0.5.
float valueAt(const UiItem& bar, float pointerAlong, float grabOffset) {
    const float track = bar.vertical ? bar.size.y : bar.size.x;
    const float travel = track - std::clamp(bar.handleFraction, 0.05f, 1.0f) * track;
    // A handle as long as its track cannot move; returning here also avoids dividing by zero.
    if (travel <= 0.0f) {
        return 0.0f;
    }
    const float fraction = std::clamp((pointerAlong - grabOffset) / travel, 0.0f, 1.0f);
    return bar.vertical ? 1.0f - fraction : fraction;
}

}  // namespace

glm::vec2 UiCanvas::toWindow(const UiList& list, glm::vec2 referencePoint) const {
    for (auto it = list.items.rbegin(); it != list.items.rend(); ++it) {
        const glm::vec2 min = it->position;
        const glm::vec2 max = it->position + it->size;
        // A line's size is the offset to its far end, not a box, so lines cannot claim a point.
        if (it->kind != UiKind::Line && referencePoint.x >= min.x && referencePoint.y >= min.y &&
            referencePoint.x < max.x && referencePoint.y < max.y) {
            return placement_.toWindow(referencePoint, UiPlacement::anchorOf(*it));
        }
    }
    // Over no item the point serves as its own anchor; referenceAt has to approximate the same
    // rule from the window side.
    return placement_.toWindow(referencePoint, referencePoint);
}

int UiCanvas::hitTest(const UiList& list, glm::vec2 screen) const {
    for (auto it = list.items.rbegin(); it != list.items.rend(); ++it) {
        const bool pointerItem = it->kind == UiKind::Button || it->kind == UiKind::ScrollBar;
        // Items that ignore the pointer are passed over rather than blocking it, so a button under
        // a panel or label can still be hit.
        if (pointerItem && it->interactive && contains(placement_.toScreen(*it), screen)) {
            // Turns the reverse iterator into a forward index: in a list of three the last item
            // gives 3 - 0 - 1 = 2.
            return static_cast<int>(list.items.rend() - it) - 1;
        }
    }
    return -1;
}

glm::vec2 UiCanvas::referenceAt(const UiList& list, glm::vec2 screen) const {
    for (auto it = list.items.rbegin(); it != list.items.rend(); ++it) {
        if (it->kind != UiKind::Line && contains(placement_.toScreen(*it), screen)) {
            return placement_.toReference(screen, UiPlacement::anchorOf(*it));
        }
    }
    // Undoing the placement needs an anchor in reference space, which is what is being looked for.
    // The first conversion uses the layout's centre to get an estimate, and the second uses that
    // estimate as the anchor.
    const glm::vec2 centred = placement_.toReference(screen, UiPlacement::kReference * 0.5f);
    return placement_.toReference(screen, centred);
}

const UiInput& UiCanvas::draw(const UiList& list, glm::vec2 display, const UiPointer& pointer,
                              UiPainter& painter) {
    placement_ = UiPlacement::fit(display);
    scale_ = placement_.scale;
    // 0 means no text drawn yet; drawItem replaces it with the first size it uses.
    smallestText_ = 0.0f;

    trackPointer(list, pointer);
    const int hoveredIndex = hitTest(list, pointer.position);
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const UiItem& item = list.items[i];
        // Ids below 0 never count as pressed, because -1 stands for no press.
        const bool mine = pressedId_ >= 0 && item.id == pressedId_;
        // Hover goes by index, not id, so only the topmost item under the pointer lights up even
        // if another shares its id.
        const bool hovered = hoveredIndex >= 0 && static_cast<std::size_t>(hoveredIndex) == i;
        drawItem(item, mine && pointer.down && hovered, hovered, painter);
    }
    return input_;
}

void UiCanvas::trackPointer(const UiList& list, const UiPointer& pointer) {
    // Results last one frame; clearing keeps the vectors' capacity for the next.
    input_.clicks.clear();
    input_.drags.clear();
    const glm::vec2 screen = pointer.position;
    const int hovered = hitTest(list, screen);
    const UiItem* hoveredItem =
        hovered >= 0 ? &list.items[static_cast<std::size_t>(hovered)] : nullptr;

    // Press, drag and release are handled in this order, so a press and release arriving in the
    // same frame still make a complete click.
    if (pointer.pressed) {
        pressedId_ = hoveredItem != nullptr ? hoveredItem->id : -1;
        pressedIsBar_ = hoveredItem != nullptr && hoveredItem->kind == UiKind::ScrollBar;
        if (pressedIsBar_) {
            const UiItem& bar = *hoveredItem;
            const glm::vec2 at = placement_.toReference(screen, UiPlacement::anchorOf(bar));
            const HandleSpan span = handleSpan(bar);
            const float along = bar.vertical ? at.y - bar.position.y : at.x - bar.position.x;
            // Grabbing the handle keeps the grab point under the pointer; a press on the track
            // jumps the handle's middle to the pointer first.
            const bool onHandle = along >= span.start && along < span.start + span.length;
            // With the handle at 40 to 80, a press at 50 stores 10 and the handle stays put. A
            // press at 150 is on the track and stores 20, half the handle, so the drag below moves
            // the handle's start to 130.
            grabOffset_ = onHandle ? along - span.start : span.length * 0.5f;
        }
    }

    // The press itself reports a drag, which is what makes a press on the track take effect
    // without movement. The pointer need not stay over the bar, as valueAt clamps positions beyond
    // its ends.
    if (pressedIsBar_ && pressedId_ >= 0 && pointer.down && (pointer.pressed || pointer.moved)) {
        // The bar is looked up again by id because the list may have changed since the press; if
        // it is gone, no drag is reported.
        for (const UiItem& item : list.items) {
            if (item.id == pressedId_ && item.kind == UiKind::ScrollBar) {
                const glm::vec2 at = placement_.toReference(screen, UiPlacement::anchorOf(item));
                const float along = item.vertical ? at.y - item.position.y : at.x - item.position.x;
                input_.drags.push_back({item.id, valueAt(item, along, grabOffset_)});
                break;
            }
        }
    }

    // Each release yields one click, even over empty space or after a drag. buttonId is set only
    // when the press and the release met the same button; otherwise pressedId and pressedScrollBar
    // tell the receiver what the press began on.
    if (pointer.released) {
        UiClick click;
        click.point = hoveredItem != nullptr
                          ? placement_.toReference(screen, UiPlacement::anchorOf(*hoveredItem))
                          : referenceAt(list, screen);
        const bool sameButton = !pressedIsBar_ && pressedId_ >= 0 && hoveredItem != nullptr &&
                                hoveredItem->id == pressedId_ &&
                                hoveredItem->kind == UiKind::Button;
        click.buttonId = sameButton ? pressedId_ : -1;
        click.pressedId = pressedId_;
        click.pressedScrollBar = pressedIsBar_;
        input_.clicks.push_back(click);
        // Cleared only after the click has copied both values.
        pressedId_ = -1;
        pressedIsBar_ = false;
    }
    // Computed after the reset above, so letting go away from any interactive item frees the
    // pointer in that same frame, while a held item keeps it captured wherever it moves.
    input_.pointerCaptured = hoveredItem != nullptr || pressedId_ >= 0;
}

void UiCanvas::drawItem(const UiItem& item, bool held, bool hovered, UiPainter& painter) {
    const UiPlacement::Box box = placement_.toScreen(item);
    const glm::vec2 a = box.min;
    const glm::vec2 b = box.max;
    // The shift the item's anchor gave it. Points inside the item, such as the handle's corners,
    // must go through the same shift to stay on it.
    const glm::vec2 offset = a - item.position * scale_;
    const auto toScreen = [&](glm::vec2 reference) { return reference * scale_ + offset; };
    const float rounding = item.cornerRadius * scale_;

    switch (item.kind) {
        case UiKind::Panel:
            painter.rectFilled(a, b, item.colour, rounding);
            break;
        case UiKind::Banner: {
            const glm::vec2 shadow(4.0f * scale_);
            painter.rectFilled(a + shadow, b + shadow, kShadow, rounding);
            painter.rectFilled(a, b, item.colour, rounding);
            break;
        }
        case UiKind::Button: {
            const bool pressed = held || item.pressed;
            const glm::vec4 fill = pressed   ? darker(item.colour, 0.7f)
                                   : hovered ? darker(item.colour, 1.12f)
                                             : item.colour;
            // A pressed button loses its drop, which makes it look pushed in; the box itself does
            // not move.
            droppedBox(painter, a, b, pressed ? 0.0f : 4.0f * scale_, darker(item.colour, 0.55f),
                       fill, rounding);
            break;
        }
        case UiKind::ScrollBar: {
            painter.rectFilled(a, b, item.colour, rounding);
            const HandleSpan span = handleSpan(item);
            const glm::vec2 start =
                item.vertical ? glm::vec2(0.0f, span.start) : glm::vec2(span.start, 0.0f);
            const glm::vec2 extent = item.vertical ? glm::vec2(item.size.x, span.length)
                                                   : glm::vec2(span.length, item.size.y);
            const glm::vec4 handle = held ? darker(item.handleColour, 0.8f) : item.handleColour;
            painter.rectFilled(toScreen(item.position + start),
                               toScreen(item.position + start + extent), handle, rounding);
            break;
        }
        case UiKind::Label:
            break;
        case UiKind::Line:
        case UiKind::Arrow:
        case UiKind::Ring:
            drawShape(item, a, b, painter);
            break;
        case UiKind::Star:
            drawStar(item, a, b, painter);
            break;
        case UiKind::Horizon:
            drawHorizon(item, a, b, painter);
            break;
    }

    // These kinds never draw text or an icon. Ring is not among them, so a ring can carry text in
    // its middle.
    const bool shape = item.kind == UiKind::Line || item.kind == UiKind::Arrow ||
                       item.kind == UiKind::ScrollBar || item.kind == UiKind::Star ||
                       item.kind == UiKind::Horizon;
    if ((item.text.empty() && item.icon == UiIcon::None) || shape) {
        return;
    }
    // The floor is applied after both scales: font size 24 at a window scale of 0.5 would be 12
    // pixels and is drawn at 14.
    const float size = std::max(item.fontSize * scale_ * textScale_, kMinTextPixels);
    smallestText_ = smallestText_ == 0.0f ? size : std::min(smallestText_, size);
    const float wrap = item.kind == UiKind::Label ? b.x - a.x : 0.0f;
    const glm::vec2 textSize = painter.textSize(size, wrap, item.text);
    // Must equal the distance drawIcon moves x, or centred and right-aligned text would sit off
    // its place.
    const float iconWidth = item.icon != UiIcon::None ? size * 0.9f : 0.0f;
    float x = a.x;
    if (item.align == UiAlign::Centre) {
        // Centres icon and text as one unit. In a box from 100 to 300 with text 80 wide and an
        // icon width of 18, x is 151; the text then runs from 169 to 249, leaving 51 on both
        // sides.
        x = 0.5f * (a.x + b.x - textSize.x - iconWidth);
    } else if (item.align == UiAlign::Right) {
        x = b.x - textSize.x - iconWidth;
    }
    // Moves x past the icon, so it must come before the text is painted.
    drawIcon(item, a, b, size, x, painter);
    // A wrapped label taller than its box starts at the top edge, so its first lines stay in place
    // and the overflow goes downwards; other text is centred vertically.
    const float y = item.kind == UiKind::Label && wrap > 0.0f && textSize.y > b.y - a.y
                        ? a.y
                        : 0.5f * (a.y + b.y - textSize.y);
    const float shadow = std::max(1.0f, 2.0f * scale_);
    // The shadow's alpha follows the text's, so a fading label takes its shadow along: text alpha
    // 0.5 gives 75 / 255.
    if (item.kind == UiKind::Label) {
        // A soft drop shadow keeps HUD text readable over bright sky.
        const glm::vec4 soft(
            0.0f, 0.0f, 0.0f,
            static_cast<float>(static_cast<int>(150 * item.textColour.a)) / 255.0f);
        painter.text({x + shadow, y + shadow}, size, soft, item.text, wrap);
    }
    painter.text({x, y}, size, item.textColour, item.text, wrap);
}

void UiCanvas::drawShape(const UiItem& item, glm::vec2 a, glm::vec2 b, UiPainter& painter) {
    const float thickness = std::max(1.0f, item.thickness * scale_);
    const glm::vec2 centre = 0.5f * (a + b);
    if (item.kind == UiKind::Line) {
        painter.line(a, b, item.colour, thickness);
        return;
    }
    if (item.kind == UiKind::Arrow) {
        const float r = 0.5f * std::min(b.x - a.x, b.y - a.y);
        const float t = item.angle * kDegrees;
        // Both arguments are in units of r. At angle 0 a positive `along` goes up the screen and a
        // positive `across` to the right; at 90 the tip lies r to the right of the centre.
        const auto at = [&](float along, float across) {
            // Along the tip's direction and across it, in screen space (y down).
            const float ax = std::sin(t);
            const float ay = -std::cos(t);
            return glm::vec2(centre.x + (ax * along - ay * across) * r,
                             centre.y + (ay * along + ax * across) * r);
        };
        const glm::vec2 tip = at(1.0f, 0.0f);
        const glm::vec2 left = at(-0.7f, -0.75f);
        const glm::vec2 right = at(-0.7f, 0.75f);
        painter.triangleFilled(tip, left, right, item.colour);
        // A dark rim keeps the shape readable over any ground or sky.
        painter.triangle(tip, left, right, kRim, std::max(1.0f, scale_));
        return;
    }
    // The stroke is centred on its radius, so half the thickness comes off to keep it in the box:
    // 80 pixels wide with a stroke of 8 gives 36, whose outer edge is at 40.
    const float r = 0.5f * std::min(b.x - a.x, b.y - a.y) - thickness * 0.5f;
    painter.arc(centre, r, 0.0f, 360.0f * kDegrees, item.colour, thickness, 48);
    const float fill = std::clamp(item.value, 0.0f, 1.0f);
    if (fill > 0.0f) {
        // Starts at the top; with y down, growing angles run clockwise, so a value of 0.25 ends at
        // the right.
        const float start = -90.0f * kDegrees;
        painter.arc(centre, r, start, start + fill * 360.0f * kDegrees, item.handleColour,
                    thickness, 48);
    }
}

void UiCanvas::drawStar(const UiItem& item, glm::vec2 a, glm::vec2 b, UiPainter& painter) {
    const glm::vec2 centre = 0.5f * (a + b);
    const float outer = 0.5f * std::min(b.x - a.x, b.y - a.y);
    const float inner = outer * 0.42f;
    glm::vec2 points[10];
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart from the top, tips at even indices and notches at odd ones.
        const float t = (-90.0f + 36.0f * static_cast<float>(i)) * kDegrees;
        const float r = i % 2 == 0 ? outer : inner;
        points[i] = centre + glm::vec2(std::cos(t), std::sin(t)) * r;
    }
    const bool earned = item.value > 0.5f;
    // The outline is not convex, but all of it is visible from the centre, so a fan of triangles
    // from there fills it. The modulo closes the outline from the last point to the first.
    for (int i = 0; i < 10; ++i) {
        const glm::vec2& p = points[i];
        const glm::vec2& q = points[(i + 1) % 10];
        if (earned) {
            painter.triangleFilled(centre, p, q, item.colour);
        }
        painter.line(p, q, earned ? kRim : item.colour, std::max(1.0f, 1.5f * scale_));
    }
}

void UiCanvas::drawHorizon(const UiItem& item, glm::vec2 a, glm::vec2 b, UiPainter& painter) {
    constexpr glm::vec4 kSky{0.22f, 0.5f, 0.85f, 0.9f};
    constexpr glm::vec4 kGround{0.55f, 0.36f, 0.18f, 0.9f};
    constexpr glm::vec4 kMarks{1.0f, 1.0f, 1.0f, 0.95f};
    constexpr glm::vec4 kSymbol{1.0f, 0.8f, 0.1f, 1.0f};
    constexpr int kSides = 36;
    const glm::vec2 centre = 0.5f * (a + b);
    const float r = 0.5f * std::min(b.x - a.x, b.y - a.y);
    // Degrees of pitch per pixel: the face shows 30 degrees either way.
    const float perDegree = r / 30.0f;
    const float bank = item.angle * kDegrees;
    // The horizon's direction across the face and its "up" (towards the sky), in screen space.
    const glm::vec2 along{std::cos(bank), -std::sin(bank)};
    // At bank 0 this is (0, -1), straight up the screen; with the right wing down it leans left,
    // and the sky with it.
    const glm::vec2 up{-std::sin(bank), -std::cos(bank)};
    const auto chord = [&](float degrees, float halfWidth, glm::vec4 colour, float thickness) {
        // A line of the ladder: `degrees` above the horizon, clipped to the face.
        const float d = (degrees - item.value) * perDegree;
        // Marks off the face are dropped, which also keeps the square root below from going
        // negative.
        if (std::abs(d) >= r) {
            return;
        }
        // Half the chord at distance d from the centre: with r 60 and a pitch of 10 the horizon
        // lies 20 pixels down and reaches 56.6 pixels either way, exactly to the rim.
        const float half = std::min(halfWidth, std::sqrt(r * r - d * d));
        const glm::vec2 mid = centre + up * d;
        painter.line(mid - along * half, mid + along * half, colour, thickness);
    };
    // Sky over the whole face, then the ground: the part of the face below the horizon, a
    // convex outline of rim points and the two where the horizon meets the rim, drawn as a fan.
    const float d = -item.value * perDegree;  // the horizon's offset along `up`
    const auto rim = [&](int i) {
        const float t = 2.0f * 3.14159265f * static_cast<float>(i) / kSides;
        return centre + glm::vec2(std::cos(t), std::sin(t)) * r;
    };
    // Signed distance above the horizon in pixels; negative is ground.
    const auto height = [&](glm::vec2 p) {
        return (p.x - centre.x) * up.x + (p.y - centre.y) * up.y - d;
    };
    // Room for each rim point and the two crossings. Points are added in order round the rim,
    // which the fan below relies on.
    std::array<glm::vec2, kSides + 2> ground{};
    std::size_t count = 0;
    for (int i = 0; i < kSides; ++i) {
        const glm::vec2 p0 = rim(i);
        const glm::vec2 p1 = rim(i + 1);
        painter.triangleFilled(centre, p0, p1, kSky);
        const float h0 = height(p0);
        const float h1 = height(p1);
        if (h0 < 0.0f && count < ground.size()) {
            ground[count++] = p0;
        }
        if ((h0 < 0.0f) != (h1 < 0.0f) && count < ground.size()) {
            // Weights the crossing by the two heights: -2 and 6 put it a quarter of the way from
            // p0 to p1.
            ground[count++] = p0 + (p1 - p0) * (h0 / (h0 - h1));
        }
    }
    // Written as i + 1 < count because count is unsigned and stays 0 when the face is all sky;
    // count - 2 would wrap round.
    for (std::size_t i = 1; i + 1 < count; ++i) {
        painter.triangleFilled(ground[0], ground[i], ground[i + 1], kGround);
    }
    chord(0.0f, r, kMarks, std::max(1.5f, 2.0f * scale_));
    for (const float degrees : {-20.0f, -10.0f, 10.0f, 20.0f}) {
        chord(degrees, r * (std::abs(degrees) > 15.0f ? 0.35f : 0.22f), kMarks,
              std::max(1.0f, 1.2f * scale_));
    }
    // The aircraft, fixed: wings either side of a centre dot.
    const float w = r * 0.55f;
    const float thick = std::max(2.0f, 3.0f * scale_);
    painter.line(centre - glm::vec2(w, 0.0f), centre - glm::vec2(w * 0.3f, 0.0f), kSymbol, thick);
    painter.line(centre + glm::vec2(w * 0.3f, 0.0f), centre + glm::vec2(w, 0.0f), kSymbol, thick);
    // The corner radius equals half the side, which turns the square into a dot.
    painter.rectFilled(centre - glm::vec2(thick), centre + glm::vec2(thick), kSymbol, thick);
    // Painted last, so the rim covers the straight edges of the fans and the ends of the horizon
    // line.
    painter.arc(centre, r, 0.0f, 360.0f * kDegrees, kRim, std::max(1.5f, 2.0f * scale_), 48);
}

void UiCanvas::drawIcon(const UiItem& item, glm::vec2 a, glm::vec2 b, float textHeight,
                        float& textX, UiPainter& painter) {
    // textX is left as it was when there is no padlock, so the text keeps its aligned place.
    if (item.icon != UiIcon::Lock) {
        return;
    }
    // A padlock: a shackle arc over a solid body, the height of the text beside it.
    const float h = textHeight * 0.9f;
    const float w = h * 0.75f;
    // The bottom of the body, set so that the icon's height h is centred in the box. The body
    // takes the lower 55 percent and the shackle, an upper half circle, stands on its top edge.
    const float y = 0.5f * (a.y + b.y) + h * 0.5f;
    painter.rectFilled({textX, y - h * 0.55f}, {textX + w, y}, item.textColour, h * 0.1f);
    painter.arc({textX + w * 0.5f, y - h * 0.55f}, w * 0.32f, 180.0f * kDegrees, 360.0f * kDegrees,
                item.textColour, std::max(1.5f, h * 0.12f), 24);
    // Wider than the padlock, which leaves a gap before the text: a text height of 20 gives a body
    // 13.5 wide and a step of 18.
    textX += textHeight * 0.9f;
}

}  // namespace ws::frontend
