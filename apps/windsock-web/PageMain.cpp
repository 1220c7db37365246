// The game Windsock in a browser page: main() mounts the page's persistent storage and reads the
// font the page serves, then windsock_start() opens WebGL 2 and runs the game on the browser's
// animation frames. The page's script (index.html) reaches the game through the windsock_*
// exports.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "Page.h"
#include "frontend/render/GlRenderer.h"

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kFontPath = "/windsock-font.ttf";
constexpr const char* kPrefsPath = "/windsock/prefs.txt";

std::unique_ptr<ws::web::Page> page;
std::string answer;

// The EM_JS bodies here and in the page's other files are JavaScript, which clang-format would
// take for C++ (it splits `=>` and `===`), so they stay out of its reach.
// clang-format off
EM_JS(void, reportError, (const char* text), { console.error(UTF8ToString(text)); });

EM_JS(int, touchWanted, (), { return window.windsockTouch ? 1 : 0; });

EM_JS(void, markReady, (), {
    if (window.windsock) window.windsock.ready = true;
});

// Mounts IndexedDB at /windsock and copies its files in, and writes in the font the page's script
// fetched, then starts the game. A storage that refuses leaves the folder in memory; a missing
// font leaves the text out; the game starts either way.
EM_JS(void, prepareAndStart, (), {
    let waiting = 2;
    const done = () => {
        waiting -= 1;
        if (waiting === 0) Module._windsock_start();
    };
    // A storage that could not be read is never written: the empty folder in memory would
    // replace the progress it holds.
    const lost = () => {
        Module.windsockStorageLost = true;
        if (window.windsock && window.windsock.storageLost) window.windsock.storageLost();
    };
    try {
        FS.mkdir('/windsock');
        FS.mount(IDBFS, {}, '/windsock');
        FS.syncfs(true, (error) => {
            if (error) {
                console.warn('windsock: the browser storage could not be read (' + error +
                             '); progress is kept for this visit only');
                lost();
            }
            done();
        });
    } catch (error) {
        console.warn('windsock: no browser storage (' + error +
                     '); progress is kept for this visit only');
        lost();
        done();
    }
    Module.fontBytes
        .then((bytes) => {
            if (bytes) FS.writeFile('/windsock-font.ttf', new Uint8Array(bytes));
        })
        .finally(done);
});
// clang-format on

bool stopped = false;

void stop(const char* what) {
    const std::string text = std::string("windsock: ") + what;
    reportError(text.c_str());
    stopped = true;
    emscripten_cancel_main_loop();
}

void runFrame() {
    try {
        page->frame();
        markReady();
    } catch (const std::exception& error) {
        stop(error.what());
    }
}

glm::vec2 clientPoint(long x, long y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void*) {
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
        return EM_FALSE;
    }
    const glm::vec2 at = clientPoint(event->clientX, event->clientY);
    ws::web::PagePointer& pointer = page->pointer();
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        pointer.press(at, false);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        pointer.release(at, false);
    } else {
        pointer.move(at, false);
    }
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void*) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged) {
            continue;
        }
        const glm::vec2 at = clientPoint(t.clientX, t.clientY);
        const int id = static_cast<int>(t.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            page->touchStart(id, at);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            page->touchMove(id, at);
        } else {
            page->touchEnd(id, at);
        }
    }
    // The page does not scroll or zoom, and no mouse events are made up from the touches.
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    const std::string_view code = event->code;
    const bool known = page->key(code, type == EMSCRIPTEN_EVENT_KEYDOWN, event->repeat != 0);
    // Function keys stay the browser's too (full screen, reload, developer tools).
    const bool functionKey = code.size() >= 2 && code[0] == 'F' && code[1] >= '0' && code[1] <= '9';
    return known && !functionKey ? EM_TRUE : EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
    page->focusLost();
    return EM_FALSE;
}

void listen() {
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onBlur);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void windsock_start() {
    // The page's script made the context as it loaded (without alpha or multisampling); this
    // takes it over.
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        reportError("windsock: this browser offers no WebGL 2, which the game needs");
        return;
    }
    try {
        page = std::make_unique<ws::web::Page>(kFontPath, kPrefsPath, touchWanted() != 0);
    } catch (const std::exception& error) {
        reportError((std::string("windsock: ") + error.what()).c_str());
        return;
    }
    listen();
    // The title card's first frame goes out at once rather than at the next animation frame,
    // and the context is described after it: each answer the browser's WebGL gives waits for
    // its GPU process to catch up.
    runFrame();
    std::printf("windsock: %s\n", ws::frontend::GlRenderer::describeContext().c_str());
    if (!stopped) {
        emscripten_set_main_loop(runFrame, 0, 0);
    }
}

EMSCRIPTEN_KEEPALIVE const char* windsock_state() {
    answer = page ? page->stateJson() : std::string("null");
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void windsock_prefs_merge() {
    if (page) {
        page->mergeStoredPrefs();
    }
}

EMSCRIPTEN_KEEPALIVE int windsock_missing_glyphs(const char* text) {
    return page && text != nullptr ? static_cast<int>(page->missingGlyphs(text)) : -1;
}

EMSCRIPTEN_KEEPALIVE const char* windsock_targets() {
    answer = page ? page->targetsJson() : std::string("[]");
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* windsock_rect(const char* name) {
    answer = page && name != nullptr ? page->rectJson(name) : std::string("null");
    return answer.c_str();
}
}

int main() {
    prepareAndStart();
    return 0;
}
