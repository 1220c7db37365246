#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>

namespace ws::desktop {

/// The desktop program's options, parsed from argv. Unknown options and bad values leave an
/// error message for main to print with the usage.
struct CommandLine {
    std::optional<std::string> screenshotPath;
    double screenshotAfterSeconds = 1.0;
    int benchFrames = 0;
    int multisamples = 4;
    glm::ivec2 windowSize{1280, 720};
    bool fullscreen = false;
    bool help = false;
    bool version = false;
    std::string error;

    static CommandLine parse(int argc, char** argv);
    static const char* usage();
};

}  // namespace ws::desktop
