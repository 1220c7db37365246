#pragma once

#include "GlApi.h"

namespace ws::desktop {

/// A linked vertex + fragment shader program, deleted with the object. Construction throws
/// std::runtime_error carrying the driver's log when a shader does not compile or link.
class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(program_); }
    /// Looks a uniform up by name; call once at start-up and keep the location.
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  private:
    GLuint program_ = 0;
};

}  // namespace ws::desktop
