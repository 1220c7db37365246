/*
 * Escapes text byte by byte and reads the quoted form back. One helper decides how each byte is
 * written; escapeControls uses it directly, while quoteText and jsonQuoted add the surrounding
 * quotes and escape inner ones. unquoteText reverses the quoteText form only. Nothing is shared
 * between calls.
 */
#include "engine/core/EscapeControls.h"

namespace ws {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// How a control character is written: \xNN in lines and our own quoted texts, \u00NN in JSON.
enum class Controls { Hex, Json };

void appendEscaped(std::string& out, char c, Controls controls = Controls::Hex) {
    // Where char is signed, a byte such as 0xc3 would be negative: it would fail the 0x20 test and
    // index kHex out of range.
    const auto byte = static_cast<unsigned char>(c);
    // Tested first, since a backslash is printable and the next branch would pass it bare.
    if (c == '\\') {
        out += "\\\\";
    } else if (byte >= 0x20 && byte != 0x7f) {
        out += c;
    } else if (c == '\n') {
        out += "\\n";
    } else if (c == '\r') {
        out += "\\r";
    } else if (c == '\t') {
        out += "\\t";
    } else {
        out += controls == Controls::Json ? "\\u00" : "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xf];
    }
}

std::string quotedWith(std::string_view text, Controls controls) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        // Handled here because appendEscaped leaves quotes alone, as escapeControls needs.
        if (c == '"') {
            out += "\\\"";
        } else {
            appendEscaped(out, c, controls);
        }
    }
    out += '"';
    return out;
}

// Lower case only, matching kHex; -1 marks anything else, so \x1B is refused.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

std::string escapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        appendEscaped(out, c);
    }
    return out;
}

std::string jsonQuoted(std::string_view text) {
    return quotedWith(text, Controls::Json);
}

std::string quoteText(std::string_view text) {
    return quotedWith(text, Controls::Hex);
}

std::optional<std::string> unquoteText(std::string_view quoted) {
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
        return std::nullopt;
    }
    std::string out;
    // Stops short of the closing quote.
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        const char c = quoted[i];
        if (c == '"') {
            return std::nullopt;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // The last backslash would otherwise take the closing quote as its partner: in "\" (three
        // characters) i is 1 and 1 + 2 reaches the size.
        if (i + 2 >= quoted.size()) {
            return std::nullopt;
        }
        const char e = quoted[++i];
        if (e == '"' || e == '\\') {
            out += e;
        } else if (e == 'n') {
            out += '\n';
        } else if (e == 'r') {
            out += '\r';
        } else if (e == 't') {
            // With i on the x, both digits and the closing quote must still follow.
            out += '\t';
        } else if (e == 'x' && i + 3 < quoted.size() && hexDigit(quoted[i + 1]) >= 0 &&
                   hexDigit(quoted[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(quoted[i + 1]) * 16 + hexDigit(quoted[i + 2]));
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace ws
