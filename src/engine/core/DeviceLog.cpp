#include "engine/core/DeviceLog.h"

#include <algorithm>
#include <iostream>

namespace ws {

void DeviceLog::write(std::string_view line) {
    lines_.emplace_back(line);
    if (echo_) {
        std::cerr << line << '\n';
    }
    if (file_.is_open()) {
        file_ << line << '\n';
        file_.flush();
    }
}

bool DeviceLog::openFile(const std::string& path) {
    if (file_.is_open()) {
        file_.close();
    }
    file_.clear();
    file_.open(path, std::ios::out | std::ios::app);
    if (!file_.is_open()) {
        return false;
    }
    // Lines written before the file was named (opening the preference store, say) belong in it.
    for (const std::string& line : lines_) {
        file_ << line << '\n';
    }
    file_.flush();
    return true;
}

std::size_t DeviceLog::count(std::string_view line) const {
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(),
                                                  [&](const std::string& l) { return l == line; }));
}

}  // namespace ws
