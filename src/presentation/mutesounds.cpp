#include "presentation/mutesounds.h"

#include <string>

#include "engine/core/Engine.h"
#include "progress/SoundChoice.h"
#include "shared/PrefKeys.h"

namespace ws {

void mutesounds::start() {
    const std::string stored = engine().prefs().getString(prefkeys::kSound);
    // Anything but the two exact words, letter case included, means the player never chose: the
    // scene's own flags stand, and where they show sound on the game is heard (a failed level
    // may have left the volume at 0 on the way here).
    if (stored == SoundChoice::kMuted) {
        show(true);
    } else if (stored == SoundChoice::kEnabled) {
        show(false);
    } else if (enableButton->activeSelf() && !muteButton->activeSelf()) {
        engine().setMasterVolume(1.0f);
    }
    muted = stored == SoundChoice::kMuted;
}

void mutesounds::onClick() {
    const bool mutedNow = !muted;
    // A tap switches the objects before the volume; start-up sets the volume first.
    muteButton->setActive(mutedNow);
    enableButton->setActive(!mutedNow);
    engine().setMasterVolume(mutedNow ? 0.0f : 1.0f);
    muted = mutedNow;
    engine().prefs().setString(prefkeys::kSound,
                               mutedNow ? SoundChoice::kMuted : SoundChoice::kEnabled);
}

void mutesounds::show(bool mutedNow) {
    engine().setMasterVolume(mutedNow ? 0.0f : 1.0f);
    muteButton->setActive(mutedNow);
    enableButton->setActive(!mutedNow);
}

void mutesounds::reflect(Reflect<mutesounds>& r) {
    r.field("muted", &mutesounds::muted);
    r.field("muteButton", &mutesounds::muteButton);
    r.field("enableButton", &mutesounds::enableButton);
    r.handler("onClick", &mutesounds::onClick);
}

}  // namespace ws
