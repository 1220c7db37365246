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
    /// Preference store file; empty means the store's default path.
    std::string prefsPath;
    int adMode = 1;
    /// First scene; empty means the splash scene, or "level1" with --level.
    std::string scene;
    /// 1..20 to go straight into that level; 0 to start normally.
    int level = 0;
    bool invertPitch = false;
    bool printSceneAtExit = false;
    /// A click at this reference point after clickAfterSeconds (tests drive the UI with it).
    std::optional<glm::vec2> click;
    double clickAfterSeconds = 1.0;
    bool help = false;
    bool version = false;
    std::string error;

    static CommandLine parse(int argc, char** argv);
    static const char* usage();
};

}  // namespace ws::desktop
