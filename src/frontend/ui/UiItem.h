#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace ws::frontend {

/// What a UI item is drawn as.
///  - Panel: a filled, rounded rectangle (backgrounds, dialogs, lock overlays).
///  - Label: text only, wrapped to the item's width.
///  - Button: a rounded rectangle with centred text; drawn darker while pressed.
///  - ScrollBar: a track with a draggable handle; `value` places the handle.
///  - Banner: a toast or ad-banner strip: a rectangle with a shadow and centred text.
///  - Line: a stroke from `position` to `position + size`, `thickness` wide.
///  - Arrow: a filled triangle inside the item's box, its tip at `angle` degrees clockwise from
///    up (0 points up the screen, 90 to the right).
///  - Ring: a circle outline in the item's box with the arc from the top filled clockwise to
///    `value` (0..1) of the way round, `thickness` wide.
/// Star: a five-pointed star, filled with `colour` (a star earned) or only its rim (not yet).
/// Horizon: an attitude indicator, bank `angle` degrees (right wing down positive) and pitch
/// `value` degrees (nose up positive), with a pitch ladder every 10 degrees.
enum class UiKind : std::uint8_t {
    Panel,
    Label,
    Button,
    ScrollBar,
    Banner,
    Line,
    Arrow,
    Ring,
    Star,
    Horizon,
};

/// A small picture drawn at the left of an item's text.
enum class UiIcon : std::uint8_t { None, Lock };

enum class UiAlign : std::uint8_t { Left, Centre, Right };

/// One element of the on-screen UI, laid out in the 1280 x 720 reference space (origin top left,
/// y down) the game's canvases are designed in; UiOverlay scales it to the window. Items draw in
/// list order, so later items cover earlier ones and win hit tests.
struct UiItem {
    UiKind kind = UiKind::Panel;
    /// The game's handle for this item; clicks and drags report it. Keep it stable across frames.
    int id = 0;
    /// Top-left corner and size, in reference pixels.
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f, 40.0f};
    /// Fill of panels, buttons, banners and scroll-bar tracks (RGBA, 0..1). Labels ignore it.
    glm::vec4 colour{0.1f, 0.1f, 0.1f, 0.7f};
    glm::vec4 textColour{1.0f};
    /// UTF-8; CJK text renders when the system CJK font was found.
    std::string text;
    /// Text height in reference pixels.
    float fontSize = 28.0f;
    UiAlign align = UiAlign::Centre;
    float cornerRadius = 8.0f;
    /// Buttons: drawn pressed even when the pointer is not holding them (toggles, switches).
    bool pressed = false;
    /// Buttons and scroll bars: when false the item is drawn but ignores the pointer.
    bool interactive = true;
    /// Scroll bars: true for a vertical bar.
    bool vertical = false;
    /// Scroll bars: handle position in 0..1; 0 is the left end of a horizontal bar and the bottom
    /// of a vertical one (1 is the top), as in common engine scroll bars.
    float value = 0.0f;
    /// Scroll bars: handle length as a fraction of the track.
    float handleFraction = 0.2f;
    /// Scroll bars: colour of the handle. Rings: colour of the filled arc.
    glm::vec4 handleColour{0.85f, 0.85f, 0.85f, 1.0f};
    /// Lines and rings: stroke width in reference pixels.
    float thickness = 2.0f;
    /// Arrows: direction of the tip, degrees clockwise from up.
    float angle = 0.0f;
    UiIcon icon = UiIcon::None;
    /// The reference point that decides where the item sits in a window of another shape (see
    /// UiPlacement); items of one group share it so they move together. Negative: its own centre.
    glm::vec2 anchor{-1.0f};
};

}  // namespace ws::frontend
