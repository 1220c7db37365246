// The desktop window of Windsock. Until the game's scenes are connected it shows a demo airfield
// that runs every part of the drawing path; --screenshot and --bench-frames make it testable
// under a virtual display.

#include <GL/glcorearb.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "DemoScene.h"
#include "DesktopWindow.h"
#include "FrameStats.h"
#include "GlRenderer.h"
#include "Screenshot.h"
#include "UiOverlay.h"

namespace {

using ws::desktop::CommandLine;
using Clock = std::chrono::steady_clock;

constexpr int kExitNoDisplay = 2;

std::string findCjkFont() {
    if (const char* chosen = std::getenv("WINDSOCK_CJK_FONT")) {
        return chosen;
    }
    for (const char* path : {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                             "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc"}) {
        if (std::ifstream(path).good()) {
            return path;
        }
    }
    return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// Everything that draws, in the order it must be torn down before the window.
struct Presentation {
    ws::desktop::GlRenderer renderer;
    ws::desktop::UiOverlay overlay;
    ws::desktop::DemoScene scene;
    ws::desktop::Screenshot screenshot;

    explicit Presentation(const ws::desktop::DesktopWindow& window)
        : overlay(window, findCjkFont()) {}
};

/// Handles window-level events; returns false when the user closed the window.
bool pumpEvents(ws::desktop::DesktopWindow& window, ws::desktop::UiOverlay& overlay) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        overlay.handleEvent(event);
        if (event.type == SDL_QUIT) {
            return false;
        }
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 &&
            event.key.repeat == 0) {
            window.toggleFullscreen();
        }
    }
    return true;
}

void drawFrame(ws::desktop::DesktopWindow& window, Presentation& p, double t) {
    p.scene.update(t);
    p.renderer.render(p.scene.drawList(), window.drawableSize());
    p.scene.apply(p.overlay.draw(p.scene.uiList()));
}

int runBenchmark(ws::desktop::DesktopWindow& window, Presentation& p, int frames) {
    if (!window.setVsync(false)) {
        std::fprintf(stderr,
                     "windsock: the driver offers no swap-interval control; frames swap as it "
                     "decides\n");
    }
    const auto start = Clock::now();
    for (int i = 0; i < 10; ++i) {  // warm-up: shader compiles and first allocations
        pumpEvents(window, p.overlay);
        drawFrame(window, p, millisecondsSince(start) / 1000.0);
        window.swap();
    }
    ws::desktop::FrameStats scene(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto frameStart = Clock::now();
        pumpEvents(window, p.overlay);
        drawFrame(window, p, millisecondsSince(start) / 1000.0);
        window.swap();
        glFinish();
        scene.add(millisecondsSince(frameStart));
    }
    ws::desktop::FrameStats bare(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto frameStart = Clock::now();
        pumpEvents(window, p.overlay);
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window.swap();
        glFinish();
        bare.add(millisecondsSince(frameStart));
    }
    const glm::ivec2 size = window.drawableSize();
    std::printf("bench: %dx%d, %d frames each, %s\n", size.x, size.y, frames,
                ws::desktop::GlRenderer::describeContext().c_str());
    std::printf("bench: scene median %.2f ms, clear-and-swap median %.2f ms\n", scene.median(),
                bare.median());
    return 0;
}

int run(const CommandLine& options) {
    std::unique_ptr<ws::desktop::DesktopWindow> window;
    try {
        window = std::make_unique<ws::desktop::DesktopWindow>("Windsock", options.windowSize,
                                                              options.multisamples);
    } catch (const ws::desktop::NoDisplayError& error) {
        std::fprintf(stderr,
                     "windsock: no display to open a window on (%s).\n"
                     "windsock: to play without a window run windsock-sim; to render anyway use a "
                     "virtual display, e.g.\n"
                     "  xvfb-run -a windsock --screenshot shot.png --after 1\n",
                     error.what());
        return kExitNoDisplay;
    }
    std::fprintf(stderr, "windsock: %s\n", ws::desktop::GlRenderer::describeContext().c_str());
    if (options.fullscreen) {
        window->toggleFullscreen();
    }
    auto presentation = std::make_unique<Presentation>(*window);
    if (options.benchFrames > 0) {
        return runBenchmark(*window, *presentation, options.benchFrames);
    }
    window->setVsync(true);

    const auto start = Clock::now();
    while (pumpEvents(*window, presentation->overlay)) {
        const double t = millisecondsSince(start) / 1000.0;
        drawFrame(*window, *presentation, t);
        if (options.screenshotPath && t >= options.screenshotAfterSeconds) {
            presentation->screenshot.capture(window->drawableSize());
            if (!presentation->screenshot.writePng(*options.screenshotPath)) {
                return 1;
            }
            std::fprintf(stderr, "windsock: saved %s\n", options.screenshotPath->c_str());
            return 0;
        }
        window->swap();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine options = CommandLine::parse(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "windsock: %s\n%s", options.error.c_str(), CommandLine::usage());
        return 64;
    }
    if (options.help) {
        std::fputs(CommandLine::usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("windsock %s\n", WINDSOCK_VERSION);
        return 0;
    }
    try {
        return run(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "windsock: %s\n", error.what());
        return 1;
    }
}
