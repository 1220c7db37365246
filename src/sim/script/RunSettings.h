#pragma once

#include <string>

namespace ws::sim {

// How the commands of one script are played: the file its messages name, the real length of a
// frame, and whether only failures are printed.
struct RunSettings {
    std::string file = "<stdin>";
    double frameSeconds = 1.0 / 60.0;
    bool quiet = false;
};

}  // namespace ws::sim
