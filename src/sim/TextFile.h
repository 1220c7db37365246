#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace ws::sim {

// The whole text of a file someone named on a command line or in a script. Only plain files
// are read: opening never blocks (a FIFO, a terminal), a device or a file of /proc, /sys or /dev
// is refused before a byte is read (it may never end, or hold what is not the script's to show),
// and a file longer than `maxBytes` is refused as soon as it is known to be.
class TextFile {
  public:
    enum class Problem { None, Missing, Folder, NotPlain, SystemFile, TooLong, Unreadable };
    struct Result {
        std::optional<std::string> text;
        Problem problem = Problem::None;
        // When there is no text: why, as the end of a message ("no such file", "a folder",
        // "longer than 16 MiB", ...).
        std::string why;
    };

    static Result read(const std::string& path, std::size_t maxBytes);
};

}  // namespace ws::sim
