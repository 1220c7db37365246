#pragma once

namespace ws::sim {

// The game's version, as the build stamps it.
const char* version();

}  // namespace ws::sim
