#include "ads/AndroidMainfestConfig.h"

#ifndef WINDSOCK_UMENT_KEY
#error "WINDSOCK_UMENT_KEY must come from the build (see the top-level CMakeLists.txt)"
#endif

namespace ws {

// Kept out of the header so each build's key lives in one object file only.
const std::string_view AndroidMainfestConfig::umentKey = WINDSOCK_UMENT_KEY;

}  // namespace ws
