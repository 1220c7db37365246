#pragma once

#include <memory>
#include <string>

#include "engine/core/DeviceLog.h"
#include "platform/PreferenceStore.h"

namespace ws {

// Opens the preference store kept in the file at path: an SQLite file on the desktop, a text file
// in the WebAssembly builds, which have no SQLite. Each build links the one definition it has.
// The log must outlive the store.
std::unique_ptr<PreferenceStore> openPreferenceFile(const std::string& path, DeviceLog& log);

}  // namespace ws
