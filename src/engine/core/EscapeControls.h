#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ws {

// Text made safe for one line of a log or an error message: control characters (a newline in a
// database's own message, raw bytes echoed from a bad input) are written as \n, \r, \t or \xNN,
// so one entry is always one line and a terminal never receives a control sequence. Bytes from
// 0x80 up pass unchanged, so UTF-8 text stays readable.
std::string escapeControls(std::string_view text);

// Text in double quotes with \" and \\ escaped as well as the control characters, so any text
// (blanks at either end, quotes, an empty one) is one word a reader gets back exactly.
std::string quoteText(std::string_view text);
// The text quoteText gave; nothing when `quoted` is not exactly one such quoted text.
std::optional<std::string> unquoteText(std::string_view quoted);

}  // namespace ws
