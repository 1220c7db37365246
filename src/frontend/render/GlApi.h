#pragma once

// The one place that picks the OpenGL API the renderer is compiled against: OpenGL 3.3 core on
// the desktop, OpenGL ES 3.0 (WebGL 2) in the browser build. The renderer keeps to the calls
// both share, and its shaders are GLSL 3.30 core that is also GLSL 3.00 ES once the version
// line is swapped for kShaderVersion.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

namespace ws::frontend {

// The version line every shader source starts with, and what the renderer compiles in its place.
inline constexpr const char* kAuthoredShaderVersion = "#version 330 core";
#if defined(__EMSCRIPTEN__)
inline constexpr const char* kShaderVersion =
    "#version 300 es\nprecision highp float;\nprecision highp int;";
#else
inline constexpr const char* kShaderVersion = "#version 330 core";
#endif

}  // namespace ws::frontend
