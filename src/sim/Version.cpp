/*
 * Hands out WINDSOCK_VERSION, a macro that must be defined when compiling.
 */
#include "sim/Version.h"

namespace ws::sim {
const char* version() {
    return WINDSOCK_VERSION;
}
}  // namespace ws::sim
