#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>
#include <string>

#include "DesktopWindow.h"
#include "UiInput.h"
#include "UiList.h"
#include "UiPlacement.h"

struct ImFont;
struct ImVec2;

namespace ws::desktop {

/// Draws a UiList over the 3D picture with Dear ImGui and turns pointer input into clicks and
/// scroll-bar drags in reference space. The 1280 x 720 reference layout is scaled uniformly to fit
/// the window and its items anchored to the window's edges (UiPlacement), so nothing is cut off
/// or stretched on other aspect ratios; no text is drawn smaller than kMinTextPixels.
///
/// Per frame: feed every SDL event to handleEvent(), then call draw() once after the 3D scene and
/// before the swap. The overlay never edits the list; the game applies what draw() returns.
class UiOverlay {
  public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;
    static constexpr float kMinTextPixels = 14.0f;

    /// Sets up ImGui on the window's current context and loads fontPath (a TTF/TTC with CJK
    /// glyphs). If the font cannot be read it logs a line to stderr and uses ImGui's built-in
    /// font, which shows Latin text only. extraGlyphs (UTF-8) adds characters outside the common
    /// simplified-Chinese set that the game's texts need.
    UiOverlay(const DesktopWindow& window, const std::string& fontPath,
              const std::string& extraGlyphs = {});
    ~UiOverlay();
    UiOverlay(const UiOverlay&) = delete;
    UiOverlay& operator=(const UiOverlay&) = delete;

    void handleEvent(const SDL_Event& event);

    /// Draws the list over the current framebuffer and returns this frame's pointer results,
    /// valid until the next call.
    const UiInput& draw(const UiList& list);

    /// False when the CJK font was missing and the built-in font is in use.
    bool hasCjkFont() const { return cjkFont_; }

    /// Where the reference point lands in the window (SDL's logical pixels), placed like the
    /// topmost item of `list` under it, with the last frame's placement; for scripted pointers.
    glm::vec2 toWindow(const UiList& list, glm::vec2 referencePoint) const;
    /// Text heights drawn in the last frame, in window pixels: the smallest and the count.
    float smallestTextPixels() const { return smallestText_; }
    /// Multiplies every text size (the player's UI scale setting).
    void setTextScale(float scale) { textScale_ = scale; }
    /// The window's placement of the last frame.
    const UiPlacement& placement() const { return placement_; }

  private:
    void drawItem(const UiItem& item, bool held, bool hovered);
    void trackPointer(const UiList& list);
    /// Index of the topmost interactive item under the window point, or -1.
    int hitTest(const UiList& list, glm::vec2 screen) const;
    /// The reference point under a window point, placed like the topmost item there.
    glm::vec2 referenceAt(const UiList& list, glm::vec2 screen) const;
    void drawShape(const UiItem& item, ImVec2 a, ImVec2 b);
    void drawIcon(const UiItem& item, ImVec2 a, ImVec2 b, float textHeight, float& textX);

    ImFont* font_ = nullptr;  // owned by ImGui's font atlas, which lives as long as the overlay
    bool cjkFont_ = false;
    float scale_ = 1.0f;
    UiPlacement placement_;
    float textScale_ = 1.0f;
    float smallestText_ = 0.0f;
    UiInput input_;
    int pressedId_ = -1;  // button or scroll bar under the pointer when it went down
    bool pressedIsBar_ = false;
    float grabOffset_ = 0.0f;  // where on the handle the drag started, in track fractions
};

}  // namespace ws::desktop
