#pragma once

#include <string>
#include <string_view>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "PageControls.h"
#include "PageKeyNames.h"
#include "PagePointer.h"
#include "PageSession.h"
#include "TouchControls.h"
#include "WebPainter.h"
#include "frontend/host/HostFrame.h"
#include "frontend/render/GlRenderer.h"
#include "frontend/render/SceneTarget.h"
#include "frontend/ui/UiCanvas.h"
#include "scenes/GameSession.h"

namespace ws::web {

/// The game in the browser page, one frame per animation frame: the canvas follows the window's
/// size and pixel ratio, the host frame runs by the real frame time (clamped, so a stall does not
/// become a leap), its scene is drawn with the shared GL renderer and its UI through UiCanvas on
/// the page's own painter, and the pointer's clicks and drags go back to it. On a touch device it
/// adds the touch controls and, held upright, a hint to turn it. It presents the runtime and
/// decides nothing of the game.
class Page final : private frontend::HostFrame::Host {
  public:
    static constexpr double kMaxFrameSeconds = 0.1;

    /// The WebGL 2 context must be current; `fontPath` and `prefsPath` lie in the page's file
    /// system. `touch` shows the touch controls.
    Page(const std::string& fontPath, const std::string& prefsPath, bool touch);

    void frame();

    /// What the page's script reports as window.windsock.state(), as JSON.
    std::string stateJson();
    /// The storage has just replaced the preference file with what it holds (another tab may
    /// have written it): the store takes that in under this tab's changes.
    void mergeStoredPrefs();
    /// window.windsock.rect(name): the element's box in CSS pixels as JSON, or "null".
    std::string rectJson(std::string_view name);
    /// Every button, tile and row a tap reaches this frame, with its name (a scene object's, or
    /// "item#<id>" for the front end's own, such as the settings page's) and its box in CSS
    /// pixels, as a JSON list.
    std::string targetsJson() const;
    /// Where the scene's UI element on the object `name` was drawn last, in CSS pixels.
    std::optional<TouchControls::Rect> elementRect(std::string_view name) const;
    /// window.windsock.missingGlyphs(text): how many of the text's characters the font lacks.
    std::size_t missingGlyphs(std::string_view text) { return painter_.checkGlyphs(text); }

    // The page's event handlers.
    bool key(std::string_view code, bool down, bool repeat);
    void focusLost() { controls_.focusLost(); }
    PagePointer& pointer() { return pointer_; }
    void touchStart(int id, glm::vec2 at);
    void touchMove(int id, glm::vec2 at);
    void touchEnd(int id, glm::vec2 at);

  private:
    void fitCanvas();
    void present();
    bool portrait() const { return touch_ && css_.y > css_.x; }
    void paintPortraitHint();
    void keepScreenAwake(bool awake) override;
    void setPlayerVolume(float volume) override;
    void setTextScale(float scale) override;
    void uiBuilt() override;
    frontend::ControlHints::Device controlDevice() const override;

    // Before the session: the engine samples it as its input source until the engine is gone.
    PageControls controls_;
    GameSession session_;
    PageKeyNames keyNames_;
    frontend::HostFrame frame_;
    frontend::GlRenderer renderer_;
    WebPainter painter_;
    frontend::UiCanvas canvas_;
    PagePointer pointer_;
    TouchControls touchControls_;
    bool touch_;
    bool screenAwake_ = false;
    bool wasPortrait_ = false;
    glm::vec2 css_{1280.0f, 720.0f};
    glm::ivec2 pixels_{0, 0};  // the canvas's drawing-buffer size
    float pixelRatio_ = 1.0f;
    frontend::SceneTarget sceneTarget_;
    double lastNow_ = -1.0;
    long frames_ = 0;
};

}  // namespace ws::web
