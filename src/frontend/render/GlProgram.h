#pragma once

#include "frontend/render/GlApi.h"

#include <string_view>

namespace ws::frontend {

/// A linked vertex + fragment shader program, deleted with the object. Construction throws
/// std::runtime_error carrying the driver's log when a shader does not compile or link.
/// `defines` (preprocessor lines, each ending in a newline) go in after the version line, so
/// one source builds several specialised programs.
class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const char* vertexSource, const char* fragmentSource, std::string_view defines = {});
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

}  // namespace ws::frontend
