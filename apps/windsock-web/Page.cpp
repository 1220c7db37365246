#include "Page.h"

#include "WebAudioOutput.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/EscapeControls.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/TextPreferenceStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiElement.h"
#include "frontend/render/DrawList.h"
#include "progress/Levelsslection.h"
#include "shared/SceneNames.h"

namespace ws::web {
namespace {

// The game keeps the screen awake from its splash on; the browser grants that through a screen
// wake lock while the page is visible, and may refuse (no support, hidden page): then the screen
// sleeps as it would anyway, and nothing is said.
// clang-format off
EM_JS(void, holdWakeLock, (int awake), {
    const page = window.windsockWake || (window.windsockWake = {lock: null, wanted: false});
    page.wanted = !!awake;
    const request = () => {
        if (!page.wanted || page.lock || !navigator.wakeLock || document.visibilityState !== 'visible') return;
        navigator.wakeLock.request('screen').then((lock) => {
            page.lock = lock;
            lock.addEventListener('release', () => { page.lock = null; });
        }).catch(() => {});
    };
    if (!page.listening) {
        page.listening = true;
        document.addEventListener('visibilitychange', request);
    }
    if (page.wanted) {
        request();
    } else if (page.lock) {
        page.lock.release().catch(() => {});
        page.lock = null;
    }
});

// What the browser's WebGL says it draws with: the unmasked renderer where the browser tells it
// (a software one, such as SwiftShader, is named there), else the masked one. The caller frees it.
EM_JS(char*, webglRenderer, (), {
    const gl = GL.currentContext && GL.currentContext.GLctx;
    let name = "";
    if (gl) {
        const info = gl.getExtension('WEBGL_debug_renderer_info');
        name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || "");
    }
    const size = lengthBytesUTF8(name) + 1;
    const text = _malloc(size);
    stringToUTF8(name, text, size);
    return text;
});
// clang-format on

bool softwareWebgl() {
    char* name = webglRenderer();
    const bool software = frontend::RenderScale::softwareRasteriser(name);
    std::free(name);
    return software;
}

constexpr int kAdMode = 1;

// The page has no controller, and its WebGL context is made without multisampling.
// On a touch screen the rows are sized for a thumb, and keys mean nothing there.
frontend::SettingsPage::Parts settingsParts(bool touch) {
    return {.keys = !touch, .controller = false, .antialiasing = false, .thumb = touch};
}

// Turns two corners into origin and size: (10, 20) and (110, 50) give x 10, y 20, w 100, h 30.
std::string rectText(glm::vec2 min, glm::vec2 max) {
    char text[160];
    std::snprintf(text, sizeof text, "{\"x\":%.2f,\"y\":%.2f,\"w\":%.2f,\"h\":%.2f}",
                  static_cast<double>(min.x), static_cast<double>(min.y),
                  static_cast<double>(max.x - min.x), static_cast<double>(max.y - min.y));
    return text;
}

}  // namespace

Page::Page(const std::string& fontPath, const std::string& prefsPath, bool touch)
    : session_(PageSession::options(prefsPath, kAdMode)),
      frame_(session_.engine(), session_.adHost(), controls_, keyNames_, *this,
             settingsParts(touch)),
      painter_(fontPath),
      touch_(touch) {
    // The page's script sized the canvas for the window already; the first frame resizes it only
    // if that has changed since.
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    pixels_ = {width, height};
    Engine& engine = session_.engine();
    engine.setInputSource(&controls_);
    frame_.renderScale().setSoftware(softwareWebgl());
    frame_.applySettings(false);
    if (!engine.start(scenes::kSplash)) {
        throw std::runtime_error("no scene named 'Splash'");
    }
}

void Page::fitCanvas() {
    double width = 0.0;
    double height = 0.0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    // A collapsed canvas reports a size of 0; one CSS pixel is the least that layout and drawing
    // get to see.
    css_ =
        glm::max(glm::vec2(static_cast<float>(width), static_cast<float>(height)), glm::vec2(1.0f));
    pixelRatio_ = static_cast<float>(std::max(emscripten_get_device_pixel_ratio(), 0.25));
    // A canvas of 1280 by 720 CSS pixels at a ratio of 1.5 gets 1920 by 1080 real ones.
    const glm::ivec2 wanted(static_cast<int>(std::lround(css_.x * pixelRatio_)),
                            static_cast<int>(std::lround(css_.y * pixelRatio_)));
    // Setting a canvas's size also clears it and reallocates its buffers, so it is done only on a
    // change.
    if (wanted != pixels_) {
        pixels_ = glm::max(wanted, glm::ivec2(1));
        emscripten_set_canvas_element_size("#canvas", pixels_.x, pixels_.y);
    }
}

void Page::frame() {
    const double now = emscripten_get_now() / 1000.0;
    const double real = lastNow_ < 0.0 ? 1.0 / 60.0 : now - lastNow_;
    lastNow_ = now;
    if (frame_.renderScale().addFrame(real)) {
        std::printf("windsock: %s\n", frame_.renderScale().said().c_str());
    }
    fitCanvas();
    frame_.advance(std::clamp(real, 0.0, kMaxFrameSeconds));
    present();
    ++frames_;
}

void Page::keepScreenAwake(bool awake) {
    if (awake != screenAwake_) {
        screenAwake_ = awake;
        holdWakeLock(screenAwake_ ? 1 : 0);
    }
}

void Page::uiBuilt() {
    Engine& engine = session_.engine();
    if (engine.device().takeQuit() && !engine.loadPending()) {
        // A page cannot close itself: quitting goes back to the title screen, game time running
        // again as every way out of a scene leaves it.
        engine.clock().setTimeScale(1.0f);
        engine.loadScene(scenes::kMainmenu, LoadMode::Background);
    }
    // Held upright the game cannot be seen, so a level in flight pauses as on losing the focus.
    if (portrait() && !wasPortrait_) {
        controls_.focusLost();
    }
    wasPortrait_ = portrait();
    // On foot in free roam the stick walks and a button jumps.
    const bool walking =
        engine.hasScene() && engine.sceneName() == scenes::kGamePlay && !engine.loadPending();
    controls_.setWalking(walking);
    touchControls_.layout(css_,
                          touch_ && (frame_.sceneUi().instrumentsShown() || walking) &&
                              !portrait() && !frame_.settingsPage().isOpen(),
                          elementRect("Gamemanagermain"), walking);
}

frontend::ControlHints::Device Page::controlDevice() const {
    return touch_ ? frontend::ControlHints::Device::Touch
                  : frontend::ControlHints::Device::Keyboard;
}

void Page::present() {
    if (frames_ == 0) {
        // The very first frame shows the name on the sky alone: on a software WebGL each of the
        // dozen programs the title card's land, aircraft and trees use is built on its first
        // draw, which would hold the first picture back by most of a tenth of a second. The
        // runway and the aircraft come in with the next frame.
        frontend::DrawList sky = frame_.draw();
        sky.clear();
        sky.dressing = nullptr;
        sky.environment.showGround = false;
        sceneTarget_.render(renderer_, sky, pixels_, frame_.renderScale());
    } else {
        sceneTarget_.render(renderer_, frame_.draw(), pixels_, frame_.renderScale());
    }
    painter_.begin(pixels_, pixelRatio_);
    frontend::UiPointer pointer = pointer_.frame();
    if (portrait()) {
        pointer = frontend::UiPointer{};  // the hint covers the game
    }
    const frontend::UiInput& input = canvas_.draw(frame_.ui(), css_, pointer, painter_);
    touchControls_.paint(painter_);
    if (portrait()) {
        paintPortraitHint();
    }
    painter_.end();
    frame_.route(input);
}

void Page::setPlayerVolume(float volume) {
    if (auto* audio = dynamic_cast<WebAudioOutput*>(session_.engine().audioOutput())) {
        audio->setPlayerVolume(volume);
    }
}

void Page::setTextScale(float scale) {
    canvas_.setTextScale(scale);
}

void Page::paintPortraitHint() {
    painter_.rectFilled({0.0f, 0.0f}, css_, {0.04f, 0.05f, 0.08f, 1.0f}, 0.0f);
    // Text grows with the width but never below 18: a page 400 wide gets 26, and the minimum holds
    // up to about 277.
    const float size = std::max(18.0f, css_.x * 0.065f);
    const char* lines[] = {"Turn your device", "sideways to fly"};
    for (int i = 0; i < 2; ++i) {
        const glm::vec2 extent = painter_.textSize(size, 0.0f, lines[i]);
        // Each line is centred by its own measured width. The first starts 1.3 text sizes above
        // the middle of the page and the second at the middle, which leaves room for the shape
        // below.
        const glm::vec2 at(0.5f * (css_.x - extent.x),
                           0.5f * css_.y + (static_cast<float>(i) - 1.0f) * size * 1.3f);
        painter_.text(at, size, {1.0f, 1.0f, 1.0f, 1.0f}, lines[i], 0.0f);
    }
    // A phone outline turning on its side.
    const glm::vec2 centre(0.5f * css_.x, 0.5f * css_.y + size * 2.6f);
    const glm::vec2 half(size * 1.2f, size * 0.7f);
    painter_.rectFilled(centre - half, centre + half, {0.95f, 0.7f, 0.2f, 1.0f}, size * 0.2f);
}

bool Page::key(std::string_view code, bool down, bool repeat) {
    // While the settings page is open its keys are its own.
    frontend::SettingsPage& settingsPage = frame_.settingsPage();
    if (settingsPage.isOpen() && down) {
        const frontend::KeyCode pressed = PageControls::keyCode(code);
        if (!repeat && pressed != frontend::KeyCode::Unknown) {
            settingsPage.pressKey(pressed);
        }
        return pressed != frontend::KeyCode::Unknown;
    }
    return controls_.key(code, down, repeat);
}

void Page::touchStart(int id, glm::vec2 at) {
    // Only new touches are refused while upright. Moves and ends still pass, so a finger put down
    // before the device was turned can be lifted properly.
    if (portrait()) {
        return;
    }
    touchControls_.touchStart(id, at, controls_, pointer_);
}

void Page::touchMove(int id, glm::vec2 at) {
    touchControls_.touchMove(id, at, controls_, pointer_);
}

void Page::touchEnd(int id, glm::vec2 at) {
    touchControls_.touchEnd(id, at, controls_, pointer_);
}

void Page::mergeStoredPrefs() {
    // The page's session always opens the text store (PageSession::options).
    if (auto* prefs = dynamic_cast<TextPreferenceStore*>(&session_.engine().prefs())) {
        prefs->mergeStored();
    }
}

std::string Page::stateJson() {
    Engine& engine = session_.engine();
    std::string out = "{\"scene\":";
    out += jsonQuoted(engine.hasScene() ? std::string_view(engine.sceneName()) : "");
    const HudReadout& hud = frame_.sceneUi().hud();
    std::string briefing;
    if (engine.hasScene()) {
        if (const SceneObject* object = engine.scene().find("briefing");
            object != nullptr && object->activeInHierarchy()) {
            if (const Label* label = object->get<Label>()) {
                briefing = label->text;
            }
        }
    }
    char numbers[200];
    std::snprintf(numbers, sizeof numbers, ",\"unlocked\":%d,\"airspeed\":%.3f,\"height\":%.3f",
                  engine.prefs().getInt("Unlocked", 0),
                  hud.flying ? static_cast<double>(hud.airspeed) : 0.0,
                  hud.flying ? static_cast<double>(hud.height) : 0.0);
    out += numbers;
    out += ",\"sound\":";
    out += jsonQuoted(engine.prefs().getString("Sound"));
    out += ",\"invertPitch\":";
    out += jsonQuoted(engine.prefs().getString("windsock.settings.invertpitch"));
    out += frame_.settingsPage().isOpen() ? ",\"settingsOpen\":true" : ",\"settingsOpen\":false";
    out += ",\"briefing\":";
    out += jsonQuoted(briefing);
    const SimulatedAdHost& host = session_.adHost();
    const bool adShowing = host.videoRemainingSeconds().has_value() || host.interstitialShowing();
    std::snprintf(numbers, sizeof numbers,
                  ",\"touch\":%s,\"portraitHint\":%s,\"adShowing\":%s,\"renderScale\":%d,"
                  "\"lampLight\":%s,\"frames\":%ld,\"missingGlyphs\":%zu,\"smallestText\":%.2f}",
                  touch_ ? "true" : "false", portrait() ? "true" : "false",
                  adShowing ? "true" : "false", frame_.renderScale().percent(),
                  frame_.renderScale().lampLight() ? "true" : "false", frames_,
                  painter_.missingGlyphs().size(),
                  static_cast<double>(canvas_.smallestTextPixels()));
    out += numbers;
    return out;
}

std::optional<TouchControls::Rect> Page::elementRect(std::string_view name) const {
    for (const frontend::UiItem& item : frame_.ui().items) {
        const UiElement* element = frame_.sceneUi().elementOf(item.id);
        if (element != nullptr && element->object().name() == name) {
            const frontend::UiPlacement::Box box = canvas_.placement().toScreen(item);
            return TouchControls::Rect{box.min, box.max};
        }
    }
    return std::nullopt;
}

std::string Page::targetsJson() const {
    std::string out = "[";
    for (const frontend::UiItem& item : frame_.ui().items) {
        if (!item.interactive || item.kind != frontend::UiKind::Button) {
            continue;
        }
        const UiElement* element = frame_.sceneUi().elementOf(item.id);
        const std::string name =
            element != nullptr ? element->object().name() : "item#" + std::to_string(item.id);
        const frontend::UiPlacement::Box box = canvas_.placement().toScreen(item);
        out += out.size() > 1 ? ",{\"name\":" : "{\"name\":";
        out += jsonQuoted(name);
        out += ",\"rect\":" + rectText(box.min, box.max) + "}";
    }
    return out + "]";
}

std::string Page::rectJson(std::string_view name) {
    if (const std::optional<TouchControls::Rect> r = touchControls_.rect(name)) {
        return rectText(r->min, r->max);
    }
    if (name == "touch.throttle") {
        if (!touchControls_.live()) {
            return "null";
        }
        name = "Gamemanagermain";
    }
    const int settingsItem = frontend::SettingsPage::itemId(name);
    for (const frontend::UiItem& item : frame_.ui().items) {
        if (settingsItem >= 0 && item.id == settingsItem) {
            const frontend::UiPlacement::Box box = canvas_.placement().toScreen(item);
            return rectText(box.min, box.max);
        }
        const UiElement* element = frame_.sceneUi().elementOf(item.id);
        if (element != nullptr && element->object().name() == name) {
            const frontend::UiPlacement::Box box = canvas_.placement().toScreen(item);
            return rectText(box.min, box.max);
        }
    }
    return "null";
}

}  // namespace ws::web
