#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/EscapeControls.h"

namespace ws::sim {

// A recording that cannot be replayed as it stands: unreadable, damaged, or written by a newer
// build. The message names the file, the line and what was wrong there, on one line.
class RecordingError : public std::runtime_error {
  public:
    RecordingError(const std::string& file, int line, const std::string& what)
        : std::runtime_error(escapeControls(file + ":" + std::to_string(line) + ": " + what)),
          line_(line) {}

    int line() const { return line_; }

  private:
    int line_;
};

}  // namespace ws::sim
