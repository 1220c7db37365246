/*
 * Makes the text-based store the one behind openPreferenceFile and hands its ownership to the
 * caller.
 */
#include "engine/prefs/PreferenceFile.h"

#include "engine/prefs/TextPreferenceStore.h"

namespace ws {

std::unique_ptr<PreferenceStore> openPreferenceFile(const std::string& path, DeviceLog& log) {
    return std::make_unique<TextPreferenceStore>(path, log);
}

}  // namespace ws
