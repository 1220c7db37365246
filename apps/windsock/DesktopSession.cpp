#include "DesktopSession.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "SdlAudioOutput.h"
#include "engine/prefs/BackgroundPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace ws::desktop {

std::string DesktopSession::defaultLogPath() {
    // Only an absolute XDG_STATE_HOME counts, as the base directory rules have it.
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base;
    if (state != nullptr && state[0] == '/') {
        base = state;
    } else {
        base = std::filesystem::path(home != nullptr ? home : "") / ".local" / "state";
    }
    return (base / "windsock" / "windsock.log").string();
}

GameSessionOptions DesktopSession::options(const std::string& prefsPath, int adMode,
                                           const std::string& logPath) {
    GameSessionOptions options;
    options.adMode = adMode;
    // The game's own log lines are the device's log, not the player's terminal: they go to a
    // file in the state folder unless the command line asks for the terminal.
    options.echoLog = logPath == "-";
    if (!options.echoLog) {
        const std::string file = logPath.empty() ? defaultLogPath() : logPath;
        options.setUpLog = [file](DeviceLog& log) {
            std::error_code ignored;
            std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
            if (!log.openFile(file)) {
                std::fprintf(stderr,
                             "windsock: cannot write the log file %s; logging to the terminal\n",
                             file.c_str());
                log.setEcho(true);
            }
        };
    }
    const std::string path = prefsPath.empty() ? SqlitePreferenceStore::defaultPath() : prefsPath;
    // Saves are written on a thread of the store's own, so the frame never waits for the disk.
    options.openPrefs = [path](DeviceLog& log) {
        return std::make_unique<BackgroundPreferenceStore>(path, log);
    };
    options.openAudio = [] { return std::make_unique<SdlAudioOutput>(); };
    return options;
}

}  // namespace ws::desktop
