#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

#include "sim/recording/Recording.h"

namespace ws::sim {

// Recordings as plain text, one item a line, so a diff shows where two sessions part:
//
//   windsock-recording 2
//   scene level1 | level N | ad-mode N | load-frames N | date YYYY-MM-DD
//   pref KEY int N | pref KEY string "TEXT"
//   frame SECONDS                  then the frame's inputs and steps:
//   key down|up KEY | tap X Y | drag VALUE | stick PITCH ROLL YAW | brake 0|1
//   call CLASS.HANDLER ["ARGUMENT"] | autopilot on|off
//   step N PITCH ROLL YAW THROTTLE BRAKE
//   after-last-frame               then the inputs given after the last frame
//   end-state HEX
//
// Numbers are written in their shortest exact form, so a replay sees the very same values. Texts
// are quoted with \" \\ \n \r \t \xNN escapes, so blanks and quotes come back exactly; version 1
// files (texts unquoted, to the end of the line) still read.
class RecordingFile {
  public:
    // Recordings are capped as scripts are: a longer file is refused before it is read, and a
    // longer recording is not written.
    static constexpr std::size_t kMaxBytes = 16u << 20;

    static void write(std::ostream& out, const Recording& recording);
    // Throws RecordingError naming `file` and the line at fault.
    static Recording read(std::istream& in, const std::string& file);

    static void save(const std::string& path, const Recording& recording);
    static Recording load(const std::string& path);
};

}  // namespace ws::sim
