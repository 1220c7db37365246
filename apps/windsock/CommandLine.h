#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ws::desktop {

/// The desktop program's options, parsed from argv. Unknown options and bad values leave an
/// error message for main to print with the usage.
struct CommandLine {
    std::optional<std::string> screenshotPath;
    double screenshotAfterSeconds = 1.0;
    int benchFrames = 0;
    /// Multisampling samples; -1 leaves it to the player's setting, then to the window (4, or
    /// none on a software renderer).
    int multisamples = -1;
    /// The 3D scene's render scale in percent (100, 75, 50) or 0 for Auto, over the player's
    /// setting; empty leaves it to the setting.
    std::optional<int> renderScale;
    /// Opens the window and its GL context, clears and swaps this many frames, prints the peak
    /// memory and quits: the floor --bench-frames measures the game's memory against.
    int bareWindowFrames = 0;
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
    bool noAssists = false;
    std::string logPath;  // empty: the state folder's log file; "-": the terminal
    bool printSceneAtExit = false;
    /// A click at a point of the reference layout once the game has run `atSeconds`, or a drag
    /// from there to `to`.
    struct Click {
        glm::vec2 point{0.0f};
        std::optional<glm::vec2> to;
        double atSeconds = 0.0;
    };
    /// Clicks to make, in time order (tests and screenshots drive the UI with them).
    std::vector<Click> clicks;
    /// A key (SDL's name: "Down", "S", "Left Shift") held from one game time to another.
    struct Hold {
        std::string key;
        double fromSeconds = 0.0;
        double toSeconds = 0.0;
    };
    std::vector<Hold> holds;
    bool help = false;
    bool version = false;
    std::string error;

    static CommandLine parse(int argc, char** argv);
    static const char* usage();
};

}  // namespace ws::desktop
