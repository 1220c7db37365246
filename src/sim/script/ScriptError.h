#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/EscapeControls.h"

namespace ws::sim {

// A fault of the script or of the command line, which stops a run before (or at) the line that
// holds it: exit status 2. It names the file and line so the writer can go straight there.
class ScriptError : public std::runtime_error {
  public:
    ScriptError(std::string file, int line, const std::string& what)
        : std::runtime_error(
              escapeControls(file + ":" + std::to_string(line) + ": error: " + what)),
          file_(std::move(file)),
          line_(line) {}

    const std::string& file() const { return file_; }
    int line() const { return line_; }

  private:
    std::string file_;
    int line_;
};

// A fault found inside one line before its file and line are known; the parser turns it into a
// ScriptError.
class LineError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace ws::sim
