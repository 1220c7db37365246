/*
 * Clamps the stored count on reading, and refreshes the store before deciding on a change.
 */
#include "progress/UnlockCount.h"

#include <algorithm>

#include "platform/PreferenceStore.h"
#include "shared/PrefKeys.h"

namespace ws {

int UnlockCount::read(PreferenceStore& prefs) {
    return std::clamp(prefs.getInt(prefkeys::kUnlocked, 0), 0, kAllOpen);
}

void UnlockCount::raise(PreferenceStore& prefs) {
    prefs.refresh();
    // Above every level already: writing read() + 1 would lower it.
    if (prefs.getInt(prefkeys::kUnlocked, 0) > kAllOpen) {
        return;
    }
    prefs.raiseInt(prefkeys::kUnlocked, read(prefs) + 1);
}

void UnlockCount::complete(PreferenceStore& prefs, int level) {
    prefs.refresh();
    // With 4 stored, levels 1 to 5 are open: finishing 5 raises the count, replaying 3 does not.
    if (level == read(prefs) + 1) {
        raise(prefs);
    }
}

}  // namespace ws
