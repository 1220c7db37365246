// The desktop game Windsock: plays the game's scenes in a window with sound, keyboard, mouse and
// game controller. --screenshot and --bench-frames make it testable under a virtual display.

#include <cstdio>
#include <exception>
#include <memory>

#include "CommandLine.h"
#include "DesktopWindow.h"
#include "GameLoop.h"
#include "GlRenderer.h"

namespace {

using ws::desktop::CommandLine;

constexpr int kExitNoDisplay = 2;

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
    // Everything that draws goes before the window.
    auto loop = std::make_unique<ws::desktop::GameLoop>(*window, options);
    return options.benchFrames > 0 ? loop->benchmark(options.benchFrames) : loop->run();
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
