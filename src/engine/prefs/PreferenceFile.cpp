/*
 * Returns a SQLite-backed store even when the file cannot be opened, which is only logged.
 */
#include "engine/prefs/PreferenceFile.h"

#include "engine/prefs/SqlitePreferenceStore.h"

namespace ws {

std::unique_ptr<PreferenceStore> openPreferenceFile(const std::string& path, DeviceLog& log) {
    return std::make_unique<SqlitePreferenceStore>(path, log);
}

}  // namespace ws
