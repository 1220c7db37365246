#pragma once

#include <string>
#include <string_view>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "PageControls.h"
#include "PagePointer.h"
#include "PageSession.h"
#include "RenderScale.h"
#include "SceneTarget.h"
#include "TouchControls.h"
#include "WebPainter.h"
#include "frontend/render/DrawList.h"
#include "frontend/render/GlRenderer.h"
#include "frontend/render/SceneDrawing.h"
#include "frontend/sound/FlightSound.h"
#include "frontend/ui/SceneUi.h"
#include "frontend/ui/SettingsPage.h"
#include "frontend/ui/UiCanvas.h"
#include "frontend/ui/UiInput.h"
#include "frontend/ui/UiList.h"

namespace ws::web {

/// The game in the browser page, one frame per animation frame: the canvas follows the window's
/// size and pixel ratio, the engine advances by the real frame time (clamped, so a stall does not
/// become a leap), the scene is drawn with the desktop's renderer and its UI with the desktop's
/// SceneUi and UiCanvas on the page's own painter, and the pointer's clicks and drags go back to
/// the scene. On a touch device it adds the touch controls and, held upright, a hint to turn it.
/// It presents the runtime and decides nothing of the game.
class Page {
  public:
    static constexpr double kMaxFrameSeconds = 0.1;

    /// The WebGL 2 context must be current; `fontPath` and `prefsPath` lie in the page's file
    /// system. `touch` shows the touch controls.
    Page(const std::string& fontPath, const std::string& prefsPath, bool touch);

    void frame();

    /// What the page's script reports as window.windsock.state(), as JSON.
    std::string stateJson();
    /// Takes in the preference file another tab may have stored (see PageSession).
    void mergeStoredPrefs() { session_.mergeStoredPrefs(); }
    /// window.windsock.rect(name): the element's box in CSS pixels as JSON, or "null".
    std::string rectJson(std::string_view name);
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
    void advance(double seconds);
    void present();
    bool portrait() const { return touch_ && css_.y > css_.x; }
    void paintPortraitHint();
    void applySettings(bool save);

    // Before the session: the engine samples it as its input source until the engine is gone.
    PageControls controls_;
    PageSession session_;
    frontend::GlRenderer renderer_;
    WebPainter painter_;
    frontend::UiCanvas canvas_;
    frontend::SceneDrawing drawing_;
    frontend::SceneUi sceneUi_;
    frontend::SettingsPage settingsPage_;
    // The settings as last loaded or saved: a save writes only what changed since.
    frontend::PlayerSettings saved_;
    frontend::FlightSound sound_;
    frontend::DrawList draw_;
    frontend::UiList ui_;
    frontend::UiInput gameInput_;
    PagePointer pointer_;
    TouchControls touchControls_;
    bool touch_;
    bool screenAwake_ = false;
    bool wasPortrait_ = false;
    glm::vec2 css_{1280.0f, 720.0f};
    glm::ivec2 pixels_{0, 0};  // no size yet, so the first frame always sizes the canvas
    float pixelRatio_ = 1.0f;
    RenderScale renderScale_;
    SceneTarget sceneTarget_;
    double lastNow_ = -1.0;
    long frames_ = 0;
};

}  // namespace ws::web
