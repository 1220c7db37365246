#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "sim/recording/Recording.h"

namespace ws {
class GameSession;
}

namespace ws::sim {

struct SimOptions;

// windsock-sim's --record and --replay: what a recording of a scripted run starts from, and the
// replay of a recording file with its verdict.
class RecordedRun {
  public:
    // How the session about to be played began, read from the options and the session itself.
    static Recording startOf(const SimOptions& options, GameSession& session);
    // Replays the file; 0 when it ends in the recorded state, 1 when not, 2 when the file is
    // unreadable, damaged or of a newer version. The device log also goes to `logPath` if given.
    static int replay(const std::string& path, std::ostream& out, std::ostream& err,
                      const std::optional<std::string>& logPath = std::nullopt);
};

}  // namespace ws::sim
