#include "DesktopSession.h"

#include "SdlAudioOutput.h"
#include "engine/prefs/BackgroundPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace ws::desktop {

GameSessionOptions DesktopSession::options(const std::string& prefsPath, int adMode) {
    GameSessionOptions options;
    options.adMode = adMode;
    // The device log is the terminal on the desktop.
    options.echoLog = true;
    const std::string path = prefsPath.empty() ? SqlitePreferenceStore::defaultPath() : prefsPath;
    // Saves are written on a thread of the store's own, so the frame never waits for the disk.
    options.openPrefs = [path](DeviceLog& log) {
        return std::make_unique<BackgroundPreferenceStore>(path, log);
    };
    options.openAudio = [] { return std::make_unique<SdlAudioOutput>(); };
    return options;
}

}  // namespace ws::desktop
