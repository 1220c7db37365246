#include "DesktopSession.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "SdlAudioOutput.h"
#include "engine/ads/AdService.h"
#include "engine/ads/SimulatedAdHost.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "frontend/sound/SoundBank.h"
#include "scenes/GameScenes.h"
#include "scenes/GameStatics.h"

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

DesktopSession::DesktopSession(const std::string& prefsPath, int adMode, const std::string& logPath)
    : engine_(std::make_unique<Engine>()) {
    GameStatics::reset();
    Engine& e = *engine_;
    // The game's own log lines are the device's log, not the player's terminal: they go to a
    // file in the state folder unless the command line asks for the terminal.
    const bool terminal = logPath == "-";
    e.log().setEcho(terminal);
    if (!terminal) {
        const std::string path = logPath.empty() ? defaultLogPath() : logPath;
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
        if (!e.log().openFile(path)) {
            std::fprintf(stderr,
                         "windsock: cannot write the log file %s; logging to the terminal\n",
                         path.c_str());
            e.log().setEcho(true);
        }
    }
    const std::string path = prefsPath.empty() ? SqlitePreferenceStore::defaultPath() : prefsPath;
    e.setPrefs(std::make_unique<SqlitePreferenceStore>(path, e.log()));
    auto host = std::make_unique<SimulatedAdHost>();
    adHost_ = host.get();
    e.setAds(std::make_unique<AdService>(std::move(host), e.log(), adMode));
    frontend::SoundBank::registerAll(e.audioLibrary());
    e.setAudioOutput(std::make_unique<SdlAudioOutput>());
    addGameScenes(e.catalogue());
}

}  // namespace ws::desktop
