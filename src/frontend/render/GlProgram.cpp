#include "frontend/render/GlProgram.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace ws::frontend {
namespace {

GLuint compile(GLenum type, const char* authored, std::string_view defines) {
    // Sources are written for the desktop; the build's own version line replaces theirs, and
    // the defines follow it, since nothing but comments may come before a version line.
    std::string source(authored);
    const std::string_view authoredVersion = kAuthoredShaderVersion;
    if (source.compare(0, authoredVersion.size(), authoredVersion) == 0) {
        source.replace(0, authoredVersion.size(),
                       std::string(kShaderVersion) + "\n" + std::string(defines));
    }
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

/// The driver's log of a shader that did not compile, or nothing when it compiled.
std::optional<std::string> compileError(GLuint shader) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) {
        return std::nullopt;
    }
    std::string log(4096, '\0');
    GLsizei length = 0;
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), &length, log.data());
    log.resize(static_cast<std::size_t>(length));
    return log;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource,
                     std::string_view defines) {
    // Nothing is asked of the driver until the program is linked: a browser's WebGL answers each
    // question only after a round trip to its GPU process, so the link's status is the one
    // question of a program that builds, and the shaders' own logs are read only when it fails.
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, defines);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, defines);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    std::string error;
    if (ok != GL_TRUE) {
        if (std::optional<std::string> vertexLog = compileError(vertex)) {
            error = "vertex shader does not compile: " + *vertexLog;
        } else if (std::optional<std::string> fragmentLog = compileError(fragment)) {
            error = "fragment shader does not compile: " + *fragmentLog;
        } else {
            std::string linkLog(4096, '\0');
            GLsizei length = 0;
            glGetProgramInfoLog(program_, static_cast<GLsizei>(linkLog.size()), &length,
                                linkLog.data());
            linkLog.resize(static_cast<std::size_t>(length));
            error = "shader program does not link: " + linkLog;
        }
    }
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (ok != GL_TRUE) {
        glDeleteProgram(program_);
        program_ = 0;
        throw std::runtime_error(error);
    }
}

GlProgram::~GlProgram() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

GlProgram::GlProgram(GlProgram&& other) noexcept : program_(std::exchange(other.program_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (program_ != 0) {
            glDeleteProgram(program_);
        }
        program_ = std::exchange(other.program_, 0);
    }
    return *this;
}

}  // namespace ws::frontend
