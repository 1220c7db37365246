// Drives the overlay with real pointer moves on a (virtual) display and checks what it reports:
// a press and release on the demo's play button is a click on that button in reference space,
// and holding the press while moving along a scroll bar yields drags towards the pointer.
// Exits 0 on success, 1 on a wrong answer, 2 without a display.

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "DemoScene.h"
#include "DesktopWindow.h"
#include "UiOverlay.h"
#include "frontend/render/GlRenderer.h"

namespace {

using namespace ws::desktop;
namespace frontend = ws::frontend;

struct Rig {
    std::unique_ptr<DesktopWindow> window;
    std::unique_ptr<frontend::GlRenderer> renderer;
    std::unique_ptr<UiOverlay> overlay;
    DemoScene scene;
    frontend::UiInput last;

    /// One frame: the pointer at point (reference space), left button held when down; events as
    /// a user's pointer would produce them. Returns what the overlay reported.
    const frontend::UiInput& frame(glm::vec2 point, bool down) {
        // The window is 1280 x 720, so reference and window pixels coincide.
        SDL_WarpMouseInWindow(window->sdlWindow(), static_cast<int>(point.x),
                              static_cast<int>(point.y));
        if (down) {
            SDL_Event press{};
            press.type = SDL_MOUSEBUTTONDOWN;
            press.button.button = SDL_BUTTON_LEFT;
            press.button.state = SDL_PRESSED;
            press.button.x = static_cast<int>(point.x);
            press.button.y = static_cast<int>(point.y);
            SDL_PushEvent(&press);
        }
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            overlay->handleEvent(event);
        }
        renderer->render(scene.drawList(), window->drawableSize());
        last = overlay->draw(scene.uiList());
        scene.apply(last);
        window->swap();
        return last;
    }
};

}  // namespace

int main() {
    Rig rig;
    try {
        rig.window = std::make_unique<DesktopWindow>("windsock ui check", glm::ivec2(1280, 720));
    } catch (const NoDisplayError& error) {
        std::fprintf(stderr, "ui check: no display (%s)\n", error.what());
        return 2;
    }
    rig.renderer = std::make_unique<frontend::GlRenderer>();
    rig.overlay =
        std::make_unique<UiOverlay>(*rig.window, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    SDL_RaiseWindow(rig.window->sdlWindow());
    for (int i = 0; i < 5; ++i) {
        rig.frame({640, 400}, false);
    }

    // The demo's play button covers (1050, 596) to (1250, 680).
    const glm::vec2 onButton(1150, 640);
    rig.frame(onButton, true);
    bool clicked = false;
    for (int i = 0; i < 3 && !clicked; ++i) {
        for (const frontend::UiClick& click : rig.frame(onButton, false).clicks) {
            clicked = click.buttonId == 1 && std::abs(click.point.x - onButton.x) < 2.0f &&
                      std::abs(click.point.y - onButton.y) < 2.0f;
        }
    }

    // The demo's horizontal bar spans x 340..940 at y 664..686, handle at value 0.3.
    float value = -1.0f;
    for (float x = 440.0f; x <= 900.0f; x += 40.0f) {
        for (const frontend::UiScrollDrag& drag : rig.frame({x, 675}, true).drags) {
            if (drag.scrollBarId == 3) {
                value = drag.value;
            }
        }
    }
    rig.frame({900, 675}, false);

    std::printf("ui check: click on play %s, scroll bar dragged to %.2f\n",
                clicked ? "seen" : "missed", static_cast<double>(value));
    return clicked && value > 0.8f ? 0 : 1;
}
