#pragma once

#include <cstddef>
#include <deque>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ws {

// The device log: plain text lines, no levels or time stamps. Every line goes to standard error
// (unless silenced), optionally to a file, and the last few thousand stay in memory so tests and
// the scenario runner can read what the game wrote. Control characters are escaped, so one entry
// is one line. Memory stays bounded over a run of any length: older lines leave the ring, while
// count() and last() stay exact over the whole run, because counts are kept per distinct text and
// the game writes a small set of texts.
class DeviceLog {
  public:
    static constexpr std::size_t kKeptLines = 4096;
    // A run that writes more distinct texts than this (something gone wrong) stops adding new ones
    // to the counts; count() of a text first seen after that counts only the kept lines.
    static constexpr std::size_t kCountedTexts = 65536;

    void write(std::string_view line);

    void setEcho(bool toStandardError) { echo_ = toStandardError; }
    // Echoed lines go here instead of standard error (a browser's console, say).
    using Sink = std::function<void(const std::string&)>;
    void setEchoSink(Sink sink) { sink_ = std::move(sink); }
    // Also append the kept lines so far and every later line to this file. False when it cannot
    // be opened.
    bool openFile(const std::string& path);

    // The last kKeptLines lines, oldest first.
    const std::deque<std::string>& lines() const { return lines_; }
    // Lines written over the whole run.
    std::size_t total() const { return total_; }
    std::size_t count(std::string_view line) const;
    std::string last() const { return lines_.empty() ? std::string() : lines_.back(); }

  private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>()(text);
        }
    };

    std::deque<std::string> lines_;
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> counts_;
    std::size_t total_ = 0;
    std::ofstream file_;
    bool echo_ = true;
    Sink sink_;
};

}  // namespace ws
