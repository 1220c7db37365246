// The desktop game Windsock: plays the game's scenes in a window with sound, keyboard, mouse and
// game controller. --screenshot and --bench-frames make it testable under a virtual display.

#include <GL/glcorearb.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <exception>
#include <memory>

#include "CommandLine.h"
#include "DesktopWindow.h"
#include "GameLoop.h"
#include "SdlKeyNames.h"
#include "engine/core/DeviceLog.h"
#include "engine/core/EscapeControls.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "frontend/controls/PlayerSettings.h"
#include "frontend/render/GlRenderer.h"

#include <optional>
#include <string>

namespace {

using ws::desktop::CommandLine;

constexpr int kExitNoDisplay = 2;

/// The player's anti-aliasing choice, when one is stored.
std::optional<bool> storedAntialiasing(const CommandLine& options) {
    // A look at the setting only: the store the game then opens and uses is the one that reports
    // what it finds.
    ws::DeviceLog quiet;
    quiet.setEcho(false);
    const std::string path =
        options.prefsPath.empty() ? ws::SqlitePreferenceStore::defaultPath() : options.prefsPath;
    ws::SqlitePreferenceStore store(path, quiet, ws::SqlitePreferenceStore::Access::ReadOnly);
    return ws::frontend::PlayerSettings::load(store, ws::desktop::SdlKeyNames{}).antialiasing;
}

/// The floor of --bench-frames' memory figure: the window and its GL context, cleared and swapped.
int runBareWindow(ws::desktop::DesktopWindow& window, int frames) {
    window.setVsync(false);
    for (int i = 0; i < frames; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window.swap();
        glFinish();
    }
    std::printf("%s%ld KiB\n", ws::desktop::kBarePeakLine, ws::desktop::peakResidentKiB());
    return 0;
}

int run(const CommandLine& options) {
    std::unique_ptr<ws::desktop::DesktopWindow> window;
    try {
        // --msaa decides; else the player's setting; else the window (none on a software
        // renderer, where it costs as much as the rest of the frame).
        int samples = options.multisamples;
        if (samples < 0) {
            if (const std::optional<bool> stored = storedAntialiasing(options)) {
                samples = *stored ? 4 : 0;
            }
        }
        window =
            std::make_unique<ws::desktop::DesktopWindow>("Windsock", options.windowSize, samples);
    } catch (const ws::desktop::NoDisplayError& error) {
        std::fprintf(stderr,
                     "windsock: no display to open a window on (%s).\n"
                     "windsock: to play without a window run windsock-sim; to render anyway use a "
                     "virtual display, e.g.\n"
                     "  xvfb-run -a windsock --screenshot shot.png --after 1\n",
                     error.what());
        return kExitNoDisplay;
    }
    std::fprintf(stderr, "windsock: %s\n", ws::frontend::GlRenderer::describeContext().c_str());
    if (options.fullscreen) {
        window->toggleFullscreen();
    }
    if (options.bareWindowFrames > 0) {
        return runBareWindow(*window, options.bareWindowFrames);
    }
    const long windowKiB = ws::desktop::residentKiB();
    // Everything that draws goes before the window.
    auto loop = std::make_unique<ws::desktop::GameLoop>(*window, options);
    return options.benchFrames > 0 ? loop->benchmark(options.benchFrames, windowKiB) : loop->run();
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // A fixed threshold keeps every large block (a software renderer's buffers and textures, a
    // shader's compiled code) in a mapping of its own that goes back to the system when freed;
    // glibc would otherwise raise the threshold at the first such free and keep later ones
    // resident in the heap, about 5 MiB at the peak of a level.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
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
        std::fprintf(stderr, "windsock: %s\n", ws::escapeControls(error.what()).c_str());
        return 1;
    }
}
