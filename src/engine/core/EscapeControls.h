#pragma once

#include <string>
#include <string_view>

namespace ws {

// Text made safe for one line of a log or an error message: control characters (a newline in a
// database's own message, raw bytes echoed from a bad input) are written as \n, \r, \t or \xNN,
// so one entry is always one line and a terminal never receives a control sequence. Bytes from
// 0x80 up pass unchanged, so UTF-8 text stays readable.
std::string escapeControls(std::string_view text);

}  // namespace ws
