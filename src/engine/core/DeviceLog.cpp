#include "engine/core/DeviceLog.h"

#include <algorithm>
#include <iostream>

#include "engine/core/EscapeControls.h"

namespace ws {

void DeviceLog::write(std::string_view text) {
    std::string line = escapeControls(text);
    ++total_;
    if (const auto found = counts_.find(line); found != counts_.end()) {
        ++found->second;
    } else if (counts_.size() < kCountedTexts) {
        counts_.emplace(line, 1);
    }
    if (echo_ && sink_) {
        sink_(line);
    } else if (echo_) {
        std::cerr << line << '\n';
    }
    if (file_.is_open()) {
        file_ << line << '\n';
        file_.flush();
    }
    if (lines_.size() == kKeptLines) {
        lines_.pop_front();
    }
    lines_.push_back(std::move(line));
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

std::size_t DeviceLog::count(std::string_view text) const {
    // Lines are kept as written to the log, escapes and all.
    const std::string line = escapeControls(text);
    if (const auto found = counts_.find(line); found != counts_.end()) {
        return found->second;
    }
    return static_cast<std::size_t>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace ws
