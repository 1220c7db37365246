/*
 * Holds preferences in memory and mirrors them to a line-based text file. The constructor parses
 * the file into values_ and keys_; reads are then answered from values_ alone. Each change goes
 * through the same steps in order: update values_, record the key in changed_ and raised_, then
 * save, which formats the whole store, swaps the file in and runs the flush hook. mergeStored
 * relies on those records to decide, key by key, whether this run's value or the file's one
 * stands.
 */
#include "engine/prefs/TextPreferenceStore.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace ws {

namespace {

// Keys and strings are written with %XX for anything but printable ASCII other than space and
// '%', so every entry stays on one line of three words.
std::string escape(std::string_view text) {
    // Uppercase only, to match hexDigit, which takes no lowercase digits.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Goes through unsigned char because a plain char may be negative for bytes above 0x7f,
        // which would make the shift below index outside kHex. Byte 0xC3 gives digits 12 and 3, so
        // "%C3"; the text "a b%" becomes "a%20b%25".
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7f && c != '%') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Undoes escape. A '%' without two uppercase hex digits after it yields nullopt, which parse
// reports as a bad line.
std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: in "%4", i + 2 is 2 and the size is 2, so it is
        // refused, while "%41" has size 3 and passes.
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = hexDigit(text[i + 1]);
        const int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::string quoted(std::string_view key) {
    std::string out = "\"";
    out += key;
    out += '"';
    return out;
}

}  // namespace

TextPreferenceStore::TextPreferenceStore(std::string path, DeviceLog& log, Flush flush)
    : path_(std::move(path)), log_(log), flush_(std::move(flush)) {
    load();
}

std::string TextPreferenceStore::format(MemoryPreferenceStore& values,
                                        const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& key : keys) {
        const std::optional<PreferenceValue> value = values.find(key);
        // A key without a value is left out rather than written as a line parse would refuse.
        if (!value) {
            continue;
        }
        if (const int* number = std::get_if<int>(&*value)) {
            out += "int " + escape(key) + " " + std::to_string(*number) + "\n";
        } else {
            out += "string " + escape(key) + " " + escape(std::get<std::string>(*value)) + "\n";
        }
    }
    return out;
}

// On a bad line, into and keys already hold the entries before it, so callers must discard both
// when a line number comes back.
std::optional<std::size_t> TextPreferenceStore::parse(std::string_view text,
                                                      MemoryPreferenceStore& into,
                                                      std::vector<std::string>& keys) {
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        // The last line may lack its newline: for "int a 1", find gives npos, end becomes 7, and
        // the prefix removed is min(8, 7), which empties the text and ends the loop.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty()) {
            continue;
        }
        const std::size_t first = line.find(' ');
        const std::size_t second =
            first == std::string_view::npos ? first : line.find(' ', first + 1);
        // Exactly two spaces are required. Escaping turns spaces inside keys and strings into %20,
        // so a third one means a malformed line. An empty string value still passes, as its line
        // simply ends after the second space.
        if (second == std::string_view::npos ||
            line.find(' ', second + 1) != std::string_view::npos) {
            return lineNumber;
        }
        const std::string_view type = line.substr(0, first);
        const std::optional<std::string> key = unescape(line.substr(first + 1, second - first - 1));
        const std::string_view rawValue = line.substr(second + 1);
        if (!key || key->empty()) {
            return lineNumber;
        }
        if (type == "int") {
            int value = 0;
            const auto res =
                std::from_chars(rawValue.data(), rawValue.data() + rawValue.size(), value);
            // The number must fill the whole word: "12x" stops before the end, and a value too
            // large for int sets ec, so both are refused.
            if (rawValue.empty() || res.ec != std::errc() ||
                res.ptr != rawValue.data() + rawValue.size()) {
                return lineNumber;
            }
            into.setInt(*key, value);
        } else if (type == "string") {
            const std::optional<std::string> value = unescape(rawValue);
            if (!value) {
                return lineNumber;
            }
            into.setString(*key, *value);
        } else {
            return lineNumber;
        }
        // For a key that appears twice the later value wins, but the key keeps its first position.
        if (std::find(keys.begin(), keys.end(), *key) == keys.end()) {
            keys.push_back(*key);
        }
    }
    return std::nullopt;
}

void TextPreferenceStore::load() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        return;  // No file yet: a first launch.
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Parsed into locals first, so a file that fails halfway leaves values_ and keys_ empty
    // instead of partly filled.
    MemoryPreferenceStore read;
    std::vector<std::string> keys;
    if (const std::optional<std::size_t> bad = parse(text.str(), read, keys)) {
        const std::string aside = path_ + ".unreadable";
        std::error_code error;
        std::filesystem::rename(path_, aside, error);
        log_.write(
            "Preferences: " + path_ + " is not a readable preference store (line " +
            std::to_string(*bad) + "); " +
            (error ? "could not move it aside (" + error.message() + ")" : "moved it to " + aside) +
            ", starting afresh");
        return;
    }
    values_ = std::move(read);
    keys_ = std::move(keys);
}

void TextPreferenceStore::save(std::string_view key) {
    // clear passes an empty key, which must not be added to the list.
    if (!key.empty() && std::find(keys_.begin(), keys_.end(), key) == keys_.end()) {
        keys_.emplace_back(key);
    }
    // The new text goes to a neighbouring file and is then renamed over the real one, so a write
    // that fails midway leaves the previous file in place.
    const std::string temporary = path_ + ".new";
    std::string reason;
    bool saved = false;
    {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
        if (!folder.empty()) {
            std::filesystem::create_directories(folder, error);
        }
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << format(values_, keys_);
        // Closed before the check because buffered text may only reach the file here, and a
        // failure then shows in the stream state.
        out.close();
        if (!out) {
            reason = "cannot write " + temporary;
        } else {
            std::filesystem::rename(temporary, path_, error);
            if (error) {
                reason = error.message();
            } else {
                // The hook runs only once the file is in place. If it refuses, the save counts as
                // failed although the file itself has been replaced.
                saved = !flush_ || flush_(reason);
            }
        }
    }
    if (!saved) {
        log_.write("Preferences: could not save " +
                   (key.empty() ? std::string("the cleared store") : quoted(key)) + " to " + path_ +
                   " (" + reason + "); kept in memory for this run");
    }
}

int TextPreferenceStore::getInt(std::string_view key, int defaultValue) {
    return values_.getInt(key, defaultValue);
}

void TextPreferenceStore::setInt(std::string_view key, int value) {
    values_.setInt(key, value);
    noteChange(key, false);
    save(key);
}

int TextPreferenceStore::raiseInt(std::string_view key, int atLeast) {
    const std::optional<PreferenceValue> stored = values_.find(key);
    const int* number = stored ? std::get_if<int>(&*stored) : nullptr;
    // A missing key or one holding a string counts as no number, so atLeast is stored. With 7
    // stored, atLeast 5 keeps 7 and atLeast 9 stores 9.
    const int raised = number != nullptr && *number > atLeast ? *number : atLeast;
    values_.setInt(key, raised);
    noteChange(key, true);
    save(key);
    // The save may have taken in a higher count another tab stored.
    return values_.getInt(key, raised);
}

// Must run before save: a mergeStored made from the flush hook would otherwise treat the key as
// untouched and take the file's value.
void TextPreferenceStore::noteChange(std::string_view key, bool raised) {
    if (!changed_.contains(key)) {
        changed_.emplace(key);
    }
    // A plain set after a raise drops the raised mark, so a deliberately lower value is not
    // overruled by a higher one in the file.
    if (raised && !raised_.contains(key)) {
        raised_.emplace(key);
    } else if (!raised) {
        if (auto it = raised_.find(key); it != raised_.end()) {
            raised_.erase(it);
        }
    }
}

void TextPreferenceStore::mergeStored() {
    MemoryPreferenceStore stored;
    std::vector<std::string> keys;
    {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        if (in) {
            text << in.rdbuf();
        }
        // A file another tab left unreadable counts for nothing; this run's values stand.
        if (parse(text.str(), stored, keys) || cleared_) {
            stored.clear();
            keys.clear();
        }
    }
    for (const std::string& key : keys_) {
        const std::optional<PreferenceValue> mine = values_.find(key);
        // Keys this run only loaded are skipped, so they take the file's value, or vanish if the
        // file no longer has them.
        if (!mine || !changed_.contains(key)) {
            continue;
        }
        const std::optional<PreferenceValue> theirs = stored.find(key);
        const int* theirNumber = theirs ? std::get_if<int>(&*theirs) : nullptr;
        const int* myNumber = std::get_if<int>(&*mine);
        // With 5 here and 8 in the file, a raised key ends as 8 and a plainly set key as 5. With 9
        // here, both end as 9.
        const bool theirsIsHigher = raised_.contains(key) && theirNumber != nullptr &&
                                    myNumber != nullptr && *theirNumber > *myNumber;
        if (!theirsIsHigher) {
            if (myNumber != nullptr) {
                stored.setInt(key, *myNumber);
            } else {
                stored.setString(key, std::get<std::string>(*mine));
            }
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                keys.push_back(key);
            }
        }
    }
    // Replaced only after the loop, which still reads this run's values and keys. The file's key
    // order comes first, with keys new to it appended.
    values_ = std::move(stored);
    keys_ = std::move(keys);
    // The clear has now been applied, so later merges take in the file's entries again. changed_
    // and raised_ stay, so this run's keys keep their precedence.
    cleared_ = false;
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << format(values_, keys_);
}

std::string TextPreferenceStore::getString(std::string_view key) {
    return values_.getString(key);
}

void TextPreferenceStore::setString(std::string_view key, std::string_view value) {
    values_.setString(key, value);
    noteChange(key, false);
    save(key);
}

std::optional<PreferenceValue> TextPreferenceStore::find(std::string_view key) {
    return values_.find(key);
}

void TextPreferenceStore::clear() {
    values_.clear();
    keys_.clear();
    // Earlier changes are forgotten along with their values; only keys set after the clear take
    // part in the next merge.
    changed_.clear();
    raised_.clear();
    // Set before save, so a merge made during the flush drops the file's old entries instead of
    // bringing them back.
    cleared_ = true;
    save("");
}

}  // namespace ws
