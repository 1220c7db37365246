#pragma once

#include <cstddef>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

// The device log: plain text lines, no levels or time stamps. Every line goes to standard error
// (unless silenced), optionally to a file, and is kept in memory so tests and the scenario runner
// can read what the game wrote.
class DeviceLog {
  public:
    void write(std::string_view line);

    void setEcho(bool toStandardError) { echo_ = toStandardError; }
    // Also append the lines so far and every later line to this file. False when it cannot be
    // opened.
    bool openFile(const std::string& path);

    const std::vector<std::string>& lines() const { return lines_; }
    std::size_t count(std::string_view line) const;
    std::string last() const { return lines_.empty() ? std::string() : lines_.back(); }

  private:
    std::vector<std::string> lines_;
    std::ofstream file_;
    bool echo_ = true;
};

}  // namespace ws
