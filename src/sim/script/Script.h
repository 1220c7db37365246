#pragma once

#include <string>
#include <vector>

#include "sim/script/Command.h"

namespace ws::sim {

// A whole parsed script: the file name its messages quote and its commands in order.
struct Script {
    std::string file;
    std::vector<Command> commands;
};

}  // namespace ws::sim
