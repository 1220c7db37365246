/*
 * Opens the SDL window and its OpenGL 3.3 core context in steps that each depend on the one
 * before: find a display, start SDL, settle the sample count, then create window and context
 * together. The sample count may come from a throwaway hidden window whose context names the
 * renderer. Failures leave the constructor as exceptions, and since a destructor does not run for
 * a half-built object, the paths that fail after SDL has started call SDL_Quit themselves.
 */
#include "DesktopWindow.h"

#include <GL/glcorearb.h>

#include <cstdlib>

#include "frontend/render/RenderScale.h"

namespace ws::desktop {
namespace {

// SDL keeps these attributes globally and reads them when a window and its context are created, so
// they must be set before each SDL_CreateWindow. Every attempt sets them all again, because the
// probe leaves multisampling at 0.
void requestCoreContext(int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

}  // namespace

DesktopWindow::DesktopWindow(const std::string& title, glm::ivec2 size, int samples) {
    const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driverChosen && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
        throw NoDisplayError("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        throw NoDisplayError(SDL_GetError());
    }
    // Without a display SDL quietly falls back to its offscreen or dummy drivers; unless the user
    // chose one on purpose (SDL_VIDEODRIVER), that means there is nothing to show a window on.
    const std::string driver =
        SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!driverChosen && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
        SDL_Quit();
        throw NoDisplayError("the display named by DISPLAY or WAYLAND_DISPLAY cannot be reached");
    }
    constexpr int kDefaultSamples = 4;
    // A count of 0 or more is taken as given, so 0 turns multisampling off and 8 asks for 8
    // without a probe. With -1 the probe decides between 0 and 4.
    open(title, size, samples >= 0 ? samples : probeSoftware() ? 0 : kDefaultSamples);
}

bool DesktopWindow::probeSoftware() {
    // A tiny hidden window's context names the renderer, so the real one is opened once, without
    // the multisampled buffers a software renderer would only free again (its heap keeps them).
    requestCoreContext(0);
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (probe == nullptr) {
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(probe);
    // SDL_GL_CreateContext also makes the context current, which the renderer query needs. A
    // failed probe counts as hardware, and open() can still fall back to 0 samples.
    const bool software = context != nullptr && softwareRenderer();
    if (context != nullptr) {
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return software;
}

void DesktopWindow::open(const std::string& title, glm::ivec2 size, int samples) {
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The pixel format is fixed when a window is created, so a refused sample count needs a new
    // window, not just a new context. After the loop window_ and context_ are either both set or
    // both null.
    for (const int tried : {samples, 0}) {
        requestCoreContext(tried);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   size.x, size.y, flags);
        if (window_ == nullptr) {
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_ != nullptr) {
            break;
        }
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (window_ == nullptr || context_ == nullptr) {
        // The message is copied first, because shutting SDL down may discard it.
        const std::string reason = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("cannot create an OpenGL 3.3 core window: " + reason);
    }
    SDL_GL_MakeCurrent(window_, context_);
}

void DesktopWindow::close() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

bool DesktopWindow::softwareRenderer() {
    const GLubyte* name = glGetString(GL_RENDERER);
    return name != nullptr &&
           frontend::RenderScale::softwareRasteriser(reinterpret_cast<const char*>(name));
}

DesktopWindow::~DesktopWindow() {
    close();
    SDL_Quit();
}

glm::ivec2 DesktopWindow::drawableSize() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

void DesktopWindow::toggleFullscreen() {
    // The desktop flag contains the plain fullscreen bit, so either kind of fullscreen counts as
    // on.
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool DesktopWindow::setVsync(bool on) {
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

}  // namespace ws::desktop
