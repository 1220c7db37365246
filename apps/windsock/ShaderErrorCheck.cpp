// Builds shader programs that are broken in each way a program can be and checks that the error
// names what was wrong (the vertex shader, the fragment shader or the link) with the driver's
// log, and that a sound program builds and answers for its uniforms. Exits 0 on success, 1 on a
// wrong answer, 2 without a display.

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "DesktopWindow.h"
#include "frontend/render/GlProgram.h"

namespace {

using namespace ws::desktop;
namespace frontend = ws::frontend;

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
out vec2 vPosition;
void main() {
    vPosition = position;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
uniform vec4 tint;
in vec2 vPosition;
out vec4 colour;
void main() {
    colour = tint * vec4(vPosition, 1.0, 1.0);
}
)";

constexpr const char* kBrokenVertex = R"(#version 330 core
void main() {
    gl_Position = undeclared;
}
)";

constexpr const char* kBrokenFragment = R"(#version 330 core
out vec4 colour;
void main() {
    colour = vec4(1.0) +;
}
)";

// Compiles alone, but takes as three numbers what the vertex shader hands on as two: only the
// link can tell.
constexpr const char* kUnmatchedFragment = R"(#version 330 core
in vec3 vPosition;
out vec4 colour;
void main() {
    colour = vec4(vPosition, 1.0);
}
)";

}  // namespace

int main() {
    std::unique_ptr<DesktopWindow> window;
    try {
        window = std::make_unique<DesktopWindow>("windsock shader check", glm::ivec2(64, 64), 0);
    } catch (const NoDisplayError& error) {
        std::fprintf(stderr, "shader check: no display (%s)\n", error.what());
        return 2;
    }
    struct Case {
        const char* what;
        const char* vertex;
        const char* fragment;
        const char* error;  // how the message begins; nullptr when the program builds
    };
    const Case cases[] = {
        {"a sound program", kVertex, kFragment, nullptr},
        {"a vertex shader that does not compile", kBrokenVertex, kFragment,
         "vertex shader does not compile: "},
        {"a fragment shader that does not compile", kVertex, kBrokenFragment,
         "fragment shader does not compile: "},
        {"both broken: the vertex shader named first", kBrokenVertex, kBrokenFragment,
         "vertex shader does not compile: "},
        {"shaders that compile but do not link", kVertex, kUnmatchedFragment,
         "shader program does not link: "},
    };
    int failures = 0;
    for (const Case& c : cases) {
        std::string error;
        GLint tint = -1;
        try {
            const frontend::GlProgram program(c.vertex, c.fragment);
            tint = program.uniform("tint");
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        bool ok = false;
        if (c.error == nullptr) {
            ok = error.empty() && tint >= 0;
        } else {
            const std::string start = c.error;
            // The driver's log follows, so the message says more than which part failed.
            ok = error.compare(0, start.size(), start) == 0 && error.size() > start.size();
        }
        if (!ok) {
            std::fprintf(stderr, "shader check failed: %s: got \"%s\"\n", c.what, error.c_str());
            ++failures;
        }
    }
    if (glGetError() != GL_NO_ERROR) {
        std::fprintf(stderr, "shader check failed: the driver reports a GL error afterwards\n");
        ++failures;
    }
    std::printf("shader check: %d of %zu cases wrong\n", failures, std::size(cases));
    return failures == 0 ? 0 : 1;
}
