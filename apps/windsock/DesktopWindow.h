#pragma once

#include <SDL.h>

#include <glm/vec2.hpp>
#include <stdexcept>
#include <string>

namespace ws::desktop {

/// Thrown when there is no display to open a window on (no X11 or Wayland server reachable).
class NoDisplayError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The game's resizable SDL2 window with its OpenGL 3.3 core context. Owns SDL's video
/// subsystem, so exactly one lives at a time; everything that draws must be destroyed before it.
class DesktopWindow {
  public:
    /// Opens the window; throws NoDisplayError without a display and std::runtime_error when no
    /// 3.3 core context can be made. Multisampling with `samples` samples is tried first and
    /// dropped if refused; a negative count asks for 4 unless the renderer turns out to be a
    /// software one, where multisampling costs as much again as the whole frame.
    DesktopWindow(const std::string& title, glm::ivec2 size, int samples = -1);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Size of the framebuffer in pixels (differs from the window size on high-DPI screens).
    glm::ivec2 drawableSize() const;
    void swap() { SDL_GL_SwapWindow(window_); }
    void toggleFullscreen();
    /// Waits for the display's refresh on swap when on; returns false if the driver refused.
    bool setVsync(bool on);

    /// For the UI backend's initialisation only; valid for this object's lifetime.
    SDL_Window* sdlWindow() const { return window_; }
    SDL_GLContext glContext() const { return context_; }

    /// Whether GL_RENDERER names a CPU rasteriser (llvmpipe, softpipe, SwiftShader...).
    static bool softwareRenderer();

  private:
    void open(const std::string& title, glm::ivec2 size, int samples);
    /// Whether this display's GL renderer is a software one, asked of a hidden context.
    static bool probeSoftware();
    void close();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace ws::desktop
