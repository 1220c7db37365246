#pragma once

#include <glm/vec2.hpp>

#include "frontend/ui/UiInput.h"
#include "frontend/ui/UiList.h"
#include "frontend/ui/UiPainter.h"
#include "frontend/ui/UiPlacement.h"
#include "frontend/ui/UiPointer.h"

namespace ws::frontend {

/// Paints a UiList over the 3D picture through a UiPainter and turns the pointer into clicks and
/// scroll-bar drags in reference space. The 1280 x 720 reference layout is scaled uniformly to fit
/// the window and its items anchored to the window's edges (UiPlacement), so nothing is cut off
/// or stretched on other aspect ratios; no text is drawn smaller than kMinTextPixels. The window's
/// overlay (desktop) and the browser page each feed it their pointer and painter once per frame.
class UiCanvas {
  public:
    static constexpr float kMinTextPixels = 14.0f;

    /// Paints the list into a window of `display` pixels and returns this frame's pointer
    /// results, valid until the next call.
    const UiInput& draw(const UiList& list, glm::vec2 display, const UiPointer& pointer,
                        UiPainter& painter);

    /// Where the reference point lands in the window, placed like the topmost item of `list`
    /// under it, with the last frame's placement; for scripted pointers.
    glm::vec2 toWindow(const UiList& list, glm::vec2 referencePoint) const;
    /// Text heights drawn in the last frame, in window pixels: the smallest.
    float smallestTextPixels() const { return smallestText_; }
    /// Multiplies every text size (the player's UI scale setting).
    void setTextScale(float scale) { textScale_ = scale; }
    /// The window's placement of the last frame.
    const UiPlacement& placement() const { return placement_; }

  private:
    void drawItem(const UiItem& item, bool held, bool hovered, UiPainter& painter);
    void trackPointer(const UiList& list, const UiPointer& pointer);
    /// Index of the topmost interactive item under the window point, or -1.
    int hitTest(const UiList& list, glm::vec2 screen) const;
    /// The reference point under a window point, placed like the topmost item there.
    glm::vec2 referenceAt(const UiList& list, glm::vec2 screen) const;
    void drawShape(const UiItem& item, glm::vec2 a, glm::vec2 b, UiPainter& painter);
    void drawStar(const UiItem& item, glm::vec2 a, glm::vec2 b, UiPainter& painter);
    void drawHorizon(const UiItem& item, glm::vec2 a, glm::vec2 b, UiPainter& painter);
    void drawIcon(const UiItem& item, glm::vec2 a, glm::vec2 b, float textHeight, float& textX,
                  UiPainter& painter);

    float scale_ = 1.0f;
    UiPlacement placement_;
    float textScale_ = 1.0f;
    float smallestText_ = 0.0f;
    UiInput input_;
    int pressedId_ = -1;  // button or scroll bar under the pointer when it went down
    bool pressedIsBar_ = false;
    float grabOffset_ = 0.0f;  // where on the handle the drag started, in track fractions
};

}  // namespace ws::frontend
