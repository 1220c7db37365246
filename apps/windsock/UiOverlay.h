#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "DesktopWindow.h"
#include "ImGuiGlRenderer.h"
#include "ImGuiPainter.h"
#include "frontend/ui/UiCanvas.h"
#include "frontend/ui/UiInput.h"
#include "frontend/ui/UiList.h"
#include "frontend/ui/UiPlacement.h"

struct ImFont;

namespace ws::desktop {

/// The desktop window's UI layer: Dear ImGui on the window's GL context, fed SDL's events, paints
/// the shared UiCanvas with an ImGuiPainter and hands it ImGui's view of the mouse.
///
/// Per frame: feed every SDL event to handleEvent(), then call draw() once after the 3D scene and
/// before the swap. The overlay never edits the list; the game applies what draw() returns.
class UiOverlay {
  public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;
    static constexpr float kMinTextPixels = frontend::UiCanvas::kMinTextPixels;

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
    const frontend::UiInput& draw(const frontend::UiList& list);

    /// False when the CJK font was missing and the built-in font is in use.
    bool hasCjkFont() const { return cjkFont_; }

    /// Where the reference point lands in the window (SDL's logical pixels), placed like the
    /// topmost item of `list` under it, with the last frame's placement; for scripted pointers.
    glm::vec2 toWindow(const frontend::UiList& list, glm::vec2 referencePoint) const {
        return canvas_.toWindow(list, referencePoint);
    }
    /// Text heights drawn in the last frame, in window pixels: the smallest.
    float smallestTextPixels() const { return canvas_.smallestTextPixels(); }
    /// Multiplies every text size (the player's UI scale setting).
    void setTextScale(float scale) { canvas_.setTextScale(scale); }
    /// The window's placement of the last frame.
    const frontend::UiPlacement& placement() const { return canvas_.placement(); }

  private:
    ImFont* font_ = nullptr;  // owned by ImGui's font atlas, which lives as long as the overlay
    bool cjkFont_ = false;
    std::unique_ptr<ImGuiGlRenderer> renderer_;
    std::unique_ptr<ImGuiPainter> painter_;
    frontend::UiCanvas canvas_;
};

}  // namespace ws::desktop
