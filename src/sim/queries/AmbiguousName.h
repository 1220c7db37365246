#pragma once

#include <stdexcept>
#include <string>

namespace ws::sim {

// A name in a script that fits more than one object or component the way the runner resolves
// names, so it cannot tell which one is meant. The message lists the candidates' paths; the
// runner stops the script on it (exit status 2).
class AmbiguousName : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace ws::sim
