#include "DesktopSession.h"

#include <cstdio>

#include "SdlAudioOutput.h"
#include "engine/ads/AdService.h"
#include "engine/ads/SimulatedAdHost.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/prefs/BackgroundPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "frontend/sound/SoundBank.h"
#include "scenes/GameScenes.h"
#include "scenes/GameStatics.h"

namespace ws::desktop {

DesktopSession::DesktopSession(const std::string& prefsPath, int adMode)
    : engine_(std::make_unique<Engine>()) {
    GameStatics::reset();
    Engine& e = *engine_;
    // The device log is the terminal on the desktop.
    e.log().setEcho(true);
    const std::string path = prefsPath.empty() ? SqlitePreferenceStore::defaultPath() : prefsPath;
    // Saves are written on a thread of the store's own, so the frame never waits for the disk.
    e.setPrefs(std::make_unique<BackgroundPreferenceStore>(path, e.log()));
    auto host = std::make_unique<SimulatedAdHost>();
    adHost_ = host.get();
    e.setAds(std::make_unique<AdService>(std::move(host), e.log(), adMode));
    frontend::SoundBank::registerAll(e.audioLibrary());
    e.setAudioOutput(std::make_unique<SdlAudioOutput>());
    addGameScenes(e.catalogue());
}

}  // namespace ws::desktop
