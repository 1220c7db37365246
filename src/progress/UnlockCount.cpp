#include "progress/UnlockCount.h"

#include <algorithm>

#include "platform/PreferenceStore.h"
#include "shared/PrefKeys.h"

namespace ws {

int UnlockCount::read(PreferenceStore& prefs) {
    return std::clamp(prefs.getInt(prefkeys::kUnlocked, 0), 0, kAllOpen);
}

void UnlockCount::raise(PreferenceStore& prefs) {
    const int stored = prefs.getInt(prefkeys::kUnlocked, 0);
    // Above every level already: writing read() + 1 would lower it.
    prefs.setInt(prefkeys::kUnlocked, stored > kAllOpen ? stored : read(prefs) + 1);
}

}  // namespace ws
