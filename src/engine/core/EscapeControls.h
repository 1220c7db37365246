#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ws {

// Text made safe for one line of a log or a message: control characters (a newline in a
// database's own message, raw bytes echoed from a bad input) are written as \n, \r, \t or \xNN,
// and the backslash as \\, so one entry is always one line, a terminal never receives a control
// sequence, and a name holding a backslash and an n reads apart from one holding a newline.
// Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable. Every line the programs print
// about what they were given goes through it.
std::string escapeControls(std::string_view text);

// Text in double quotes with \" and \\ escaped as well as the control characters, so any text
// (blanks at either end, quotes, an empty one) is one word a reader gets back exactly.
std::string quoteText(std::string_view text);
// Text as a JSON string, quotes included (control characters as \uNNNN).
std::string jsonQuoted(std::string_view text);
// The text quoteText gave; nothing when `quoted` is not exactly one such quoted text.
std::optional<std::string> unquoteText(std::string_view quoted);

}  // namespace ws
