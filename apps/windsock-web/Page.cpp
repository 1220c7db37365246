#include "Page.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiElement.h"
#include "progress/Levelsslection.h"
#include "shared/SceneNames.h"

namespace ws::web {
namespace {

constexpr int kAdMode = 1;

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

std::string rectText(glm::vec2 min, glm::vec2 max) {
    char text[160];
    std::snprintf(text, sizeof text, "{\"x\":%.2f,\"y\":%.2f,\"w\":%.2f,\"h\":%.2f}",
                  static_cast<double>(min.x), static_cast<double>(min.y),
                  static_cast<double>(max.x - min.x), static_cast<double>(max.y - min.y));
    return text;
}

}  // namespace

Page::Page(const std::string& fontPath, const std::string& prefsPath, bool touch)
    : session_(prefsPath, kAdMode), painter_(fontPath), sceneUi_(session_.adHost()), touch_(touch) {
    Engine& engine = session_.engine();
    engine.setInputSource(&controls_);
    gameInput_.clicks.reserve(8);
    gameInput_.drags.reserve(8);
    if (!engine.start(scenes::kSplash)) {
        throw std::runtime_error("no scene named 'Splash'");
    }
}

void Page::fitCanvas() {
    double width = 0.0;
    double height = 0.0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    css_ =
        glm::max(glm::vec2(static_cast<float>(width), static_cast<float>(height)), glm::vec2(1.0f));
    pixelRatio_ = static_cast<float>(std::max(emscripten_get_device_pixel_ratio(), 0.25));
    const glm::ivec2 wanted(static_cast<int>(std::lround(css_.x * pixelRatio_)),
                            static_cast<int>(std::lround(css_.y * pixelRatio_)));
    if (wanted != pixels_) {
        pixels_ = glm::max(wanted, glm::ivec2(1));
        emscripten_set_canvas_element_size("#canvas", pixels_.x, pixels_.y);
    }
}

void Page::frame() {
    const double now = emscripten_get_now() / 1000.0;
    const double real = lastNow_ < 0.0 ? 1.0 / 60.0 : now - lastNow_;
    lastNow_ = now;
    fitCanvas();
    advance(std::clamp(real, 0.0, kMaxFrameSeconds));
    present();
    ++frames_;
}

void Page::advance(double seconds) {
    Engine& engine = session_.engine();
    controls_.apply(engine, seconds);
    engine.frame(seconds);
    drawing_.translate(engine.scene(), controls_.view(), draw_);
    sceneUi_.setMapShown(controls_.mapShown());
    sceneUi_.build(engine, ui_);
    sound_.update(sceneUi_.hud(), engine);
    touchControls_.layout(css_, touch_ && sceneUi_.instrumentsShown() && !portrait());
}

void Page::present() {
    renderer_.render(draw_, pixels_);
    painter_.begin(pixels_, pixelRatio_);
    desktop::UiPointer pointer = pointer_.frame();
    if (portrait()) {
        pointer = desktop::UiPointer{};  // the hint covers the game
    }
    const desktop::UiInput& input = canvas_.draw(ui_, css_, pointer, painter_);
    touchControls_.paint(painter_);
    if (portrait()) {
        paintPortraitHint();
    }
    painter_.end();
    gameInput_.clicks.assign(input.clicks.begin(), input.clicks.end());
    gameInput_.drags.assign(input.drags.begin(), input.drags.end());
    gameInput_.pointerCaptured = input.pointerCaptured;
    sceneUi_.apply(session_.engine(), gameInput_);
}

void Page::paintPortraitHint() {
    painter_.rectFilled({0.0f, 0.0f}, css_, {0.04f, 0.05f, 0.08f, 1.0f}, 0.0f);
    const float size = std::max(18.0f, css_.x * 0.065f);
    const char* lines[] = {"Turn your device", "sideways to fly"};
    for (int i = 0; i < 2; ++i) {
        const glm::vec2 extent = painter_.textSize(size, 0.0f, lines[i]);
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
    return controls_.key(code, down, repeat);
}

void Page::touchStart(int id, glm::vec2 at) {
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

std::string Page::stateJson() {
    Engine& engine = session_.engine();
    std::string out = "{\"scene\":";
    appendJsonString(out, engine.hasScene() ? std::string_view(engine.sceneName()) : "");
    const HudReadout& hud = sceneUi_.hud();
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
    appendJsonString(out, engine.prefs().getString("Sound"));
    out += ",\"briefing\":";
    appendJsonString(out, briefing);
    std::snprintf(numbers, sizeof numbers, ",\"touch\":%s,\"portraitHint\":%s,\"frames\":%ld}",
                  touch_ ? "true" : "false", portrait() ? "true" : "false", frames_);
    out += numbers;
    return out;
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
    for (const desktop::UiItem& item : ui_.items) {
        const UiElement* element = sceneUi_.elementOf(item.id);
        if (element != nullptr && element->object().name() == name) {
            const desktop::UiPlacement::Box box = canvas_.placement().toScreen(item);
            return rectText(box.min, box.max);
        }
    }
    return "null";
}

}  // namespace ws::web
