#pragma once

#include "shared/LevelNumber.h"

namespace ws {

class PreferenceStore;

// The saved unlock count, read and raised the same way by the level-select screen and the level
// controller. The store may hold any int (an old or hand-edited file): reading keeps it within
// the counts that mean something, and raising never wraps.
class UnlockCount {
  public:
    // From this count on every level is open.
    static constexpr int kAllOpen = levels::kCount - 1;

    // The stored count within 0..kAllOpen (0 when absent).
    static int read(PreferenceStore& prefs);
    // Stores one more than the count read, or keeps a larger stored count as it is, so the
    // count never goes down and never overflows. The count is read fresh and raised against the
    // stored one, so another copy of the game's progress is never written over.
    static void raise(PreferenceStore& prefs);
    // Finishing level (1..20) opens the next one when it is the highest open level; replays
    // leave the count alone.
    static void complete(PreferenceStore& prefs, int level);
};

}  // namespace ws
