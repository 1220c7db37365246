/*
 * Turns the saved sound choice into a volume; anything but kMuted gives full volume.
 */
#include "progress/SoundChoice.h"

#include "platform/PreferenceStore.h"
#include "shared/PrefKeys.h"

namespace ws {

float SoundChoice::storedVolume(PreferenceStore& prefs) {
    return prefs.getString(prefkeys::kSound) == kMuted ? 0.0f : 1.0f;
}

}  // namespace ws
