#include "sim/recording/RecordingFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/core/EscapeControls.h"
#include "engine/core/Portability.h"
#include "sim/TextFile.h"
#include "sim/recording/RecordingError.h"
#include "sim/script/DateText.h"

namespace ws::sim {

namespace {

constexpr std::string_view kMagic = "windsock-recording";
// The line after which come the inputs given once the last frame had run.
constexpr std::string_view kAfterLastFrame = "after-last-frame";
// The longest line a recording writes is a few dozen bytes; a pref text may be longer, but never
// this long. A file without newlines (a binary, /dev/zero) is refused at this length.
constexpr std::size_t kMaxLineBytes = 64u << 10;
// The longest frame --dt allows.
constexpr double kMaxFrameSeconds = 10.0;

// std::getline with a bound: false at the end of the input.
bool readLine(std::istream& in, std::string& text, const std::string& file, int number) {
    text.clear();
    // std::getline would go on storing a line that has no end; taking single bytes from the buffer
    // lets the length be checked before each one is kept.
    std::streambuf* buffer = in.rdbuf();
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a newline still counts, and the next call then returns false.
            // Both "a\nb" and "a\nb\n" give two lines.
            return !text.empty();
        }
        if (c == '\n') {
            return true;
        }
        // Checked before the byte is added, so a line of exactly 65536 bytes passes and one more
        // byte throws.
        if (text.size() == kMaxLineBytes) {
            throw RecordingError(file, number,
                                 "line longer than " + std::to_string(kMaxLineBytes >> 10) +
                                     " KiB: not a windsock recording");
        }
        text += static_cast<char>(c);
    }
}

// The digits depend on the type of v: 0.1f comes out as 0.1, while the same value widened to
// double would need 0.10000000149011612. Pass float fields as float, since they are read back as
// float.
template <class T>
std::string shortest(T v) {
    char buf[40];
    const auto res = port::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the returned pointer is what marks the end.
    return std::string(buf, res.ptr);
}

// Lower-case digits without a prefix or leading zeros: 255 becomes ff. A 64-bit value needs at
// most 16 digits, so the buffer cannot run out.
std::string hex(std::uint64_t v) {
    char buf[17];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, 16);
    return std::string(buf, res.ptr);
}

// Month and day are padded to two digits and the year to four, so month 3 is written as 03, in the
// form the date header line asks for.
std::string dateText(const std::chrono::year_month_day& d) {
    char buf[16];
    const int y = static_cast<int>(d.year());
    const unsigned m = static_cast<unsigned>(d.month());
    const unsigned day = static_cast<unsigned>(d.day());
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", y, m, day);
    return buf;
}

void writeEvent(std::ostream& out, const InputEvent& e) {
    using K = InputEvent::Kind;
    const glm::vec3& v = e.values;
    switch (e.kind) {
        case K::KeyDown:
            out << "key down " << e.name;
            break;
        case K::KeyUp:
            out << "key up " << e.name;
            break;
        case K::Tap:
            out << "tap " << shortest(v.x) << " " << shortest(v.y);
            break;
        case K::Drag:
            out << "drag " << shortest(v.x);
            break;
        case K::Stick:
            out << "stick " << shortest(v.x) << " " << shortest(v.y) << " " << shortest(v.z)
                << (e.keys ? " keys" : "");
            break;
        case K::Brake:
            out << "brake " << (v.x != 0.0f ? 1 : 0);
            break;
        case K::Call:
            out << "call " << e.name;
            if (e.hasArgument) {
                out << " " << quoteText(e.argument);
            }
            break;
        case K::AutopilotOn:
            out << "autopilot on";
            break;
        case K::AutopilotOff:
            out << "autopilot off";
            break;
        case K::Assists:
            out << "assists " << e.name;
            break;
    }
    out << "\n";
}

// One line of the file, split into words, with the line number for messages.
class Line {
  public:
    // Words are kept as offset and length, split at runs of blanks and tabs: "tap 3  4" gives
    // (0,3), (4,1) and (7,1). The file name and the text are referred to, not copied, so both must
    // outlive the Line and stay unchanged; the read loop builds a new Line for each line.
    Line(const std::string& file, int number, std::string_view text)
        : file_(file), number_(number), text_(text) {
        std::size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
                ++i;
            }
            const std::size_t start = i;
            while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
                ++i;
            }
            // Trailing blanks leave start at the end of the text, and no empty word is stored for
            // them.
            if (i > start) {
                words_.push_back({start, i - start});
            }
        }
    }

    std::size_t size() const { return words_.size(); }
    // Past the last word this gives an empty view instead of failing. No stored word is empty, so
    // an empty result means the word is missing.
    std::string_view word(std::size_t i) const {
        return i < words_.size() ? text_.substr(words_[i].first, words_[i].second)
                                 : std::string_view();
    }
    // Everything from word i to the end of the line, blanks inside kept.
    std::string rest(std::size_t i) const {
        return i < words_.size() ? std::string(text_.substr(words_[i].first)) : std::string();
    }

    // A text argument from word i on: quoted as written since version 2, the rest of the line as
    // it stands in version 1 files.
    std::string text(std::size_t i, int version, std::string_view what) const {
        const std::string raw = rest(i);
        if (version < 2) {
            return raw;
        }
        std::string_view trimmed = raw;
        while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t')) {
            trimmed.remove_suffix(1);
        }
        std::optional<std::string> text = unquoteText(trimmed);
        if (!text) {
            fail(std::string(what) + ": expected one text in double quotes, found " + raw);
        }
        return *std::move(text);
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw RecordingError(file_, number_, what);
    }
    // The count includes the verb itself, so "drag VALUE" is 2.
    void expectWords(std::size_t n, std::string_view form) const {
        if (words_.size() != n) {
            fail("\"" + std::string(word(0)) + "\" takes the form \"" + std::string(form) +
                 "\", found \"" + std::string(text_) + "\"");
        }
    }
    // For lines whose tail may hold blanks or be left out, where the word count has no upper
    // limit.
    void expectAtLeast(std::size_t n, std::string_view form) const {
        if (words_.size() < n) {
            fail("\"" + std::string(word(0)) + "\" takes the form \"" + std::string(form) +
                 "\", found \"" + std::string(text_) + "\"");
        }
    }

    // The parse must use up the whole word: "12x" is refused because it stops at the x, and "1.5"
    // read as an int stops at the point. A value too large for T sets res.ec and gets the same
    // message.
    template <class T>
    T number(std::size_t i, std::string_view what) const {
        const std::string_view w = word(i);
        T v{};
        const auto res = port::from_chars(w.data(), w.data() + w.size(), v);
        if (w.empty() || res.ec != std::errc() || res.ptr != w.data() + w.size()) {
            fail(std::string(what) + ": \"" + std::string(w) + "\" is not a number");
        }
        // from_chars accepts "inf" and "nan" as floating-point text. A NaN would slip through the
        // frame time checks, since it is neither below 0 nor above the maximum.
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(v)) {
                fail(std::string(what) + ": \"" + std::string(w) + "\" is not a finite number");
            }
        }
        return v;
    }
    float real(std::size_t i, std::string_view what) const { return number<float>(i, what); }
    bool flag(std::size_t i, std::string_view what) const {
        const std::string_view w = word(i);
        if (w != "0" && w != "1") {
            fail(std::string(what) + ": expected 0 or 1, found \"" + std::string(w) + "\"");
        }
        return w == "1";
    }

  private:
    const std::string& file_;
    int number_;
    std::string_view text_;
    std::vector<std::pair<std::size_t, std::size_t>> words_;
};

FlightAssists readAssists(const Line& line, std::size_t word) {
    const std::optional<FlightAssists> a = FlightAssists::fromText(line.word(word));
    if (!a) {
        line.fail("assists: \"" + std::string(line.word(word)) +
                  "\" is not \"none\" or words of ramp, level, trim joined by +");
    }
    return *a;
}

int readVersion(const Line& line) {
    if (line.size() != 2 || line.word(0) != kMagic) {
        line.fail("not a windsock recording: the first line should be \"" + std::string(kMagic) +
                  " " + std::to_string(Recording::kVersion) + "\"");
    }
    const int version = line.number<int>(1, "version");
    if (version > Recording::kVersion) {
        line.fail("recording version " + std::to_string(version) +
                  " is newer than this build reads (up to " + std::to_string(Recording::kVersion) +
                  ")");
    }
    if (version < 1) {
        line.fail("recording version " + std::to_string(version) + " does not exist");
    }
    return version;
}

InputEvent readEvent(const Line& line, int version) {
    using K = InputEvent::Kind;
    const std::string_view verb = line.word(0);
    InputEvent e;
    if (verb == "key") {
        line.expectAtLeast(3, "key down|up KEY");
        if (line.word(1) != "down" && line.word(1) != "up") {
            line.fail("key: expected down or up, found \"" + std::string(line.word(1)) + "\"");
        }
        e.kind = line.word(1) == "down" ? K::KeyDown : K::KeyUp;
        // Key names may hold blanks ("left shift").
        e.name = line.rest(2);
    } else if (verb == "tap") {
        line.expectWords(3, "tap X Y");
        e.kind = K::Tap;
        e.values = {line.real(1, "tap x"), line.real(2, "tap y"), 0.0f};
    } else if (verb == "drag") {
        line.expectWords(2, "drag VALUE");
        e.kind = K::Drag;
        e.values.x = line.real(1, "drag value");
    } else if (verb == "stick") {
        if (line.size() == 5 && line.word(4) == "keys") {
            e.keys = true;
        } else {
            line.expectWords(4, "stick PITCH ROLL YAW [keys]");
        }
        e.kind = K::Stick;
        e.values = {line.real(1, "pitch"), line.real(2, "roll"), line.real(3, "yaw")};
    } else if (verb == "assists") {
        line.expectWords(2, "assists NAMES");
        e.kind = K::Assists;
        e.name = readAssists(line, 1).text();
    } else if (verb == "brake") {
        line.expectWords(2, "brake 0|1");
        e.kind = K::Brake;
        e.values.x = line.flag(1, "brake") ? 1.0f : 0.0f;
    } else if (verb == "call") {
        line.expectAtLeast(2, "call CLASS.HANDLER [ARGUMENT]");
        e.kind = K::Call;
        e.name = line.word(1);
        if (e.name.find('.') == std::string::npos) {
            line.fail("call: \"" + e.name + "\" should be CLASS.HANDLER");
        }
        e.hasArgument = line.size() > 2;
        if (e.hasArgument) {
            e.argument = line.text(2, version, "call argument");
        }
    } else if (verb == "autopilot") {
        line.expectWords(2, "autopilot on|off");
        if (line.word(1) != "on" && line.word(1) != "off") {
            line.fail("autopilot: expected on or off, found \"" + std::string(line.word(1)) + "\"");
        }
        e.kind = line.word(1) == "on" ? K::AutopilotOn : K::AutopilotOff;
    } else {
        line.fail("unknown line \"" + std::string(verb) + "\"");
    }
    return e;
}

StepControls readStep(const Line& line, std::uint64_t previous, bool first, int version) {
    if (version >= 3) {
        line.expectWords(9, "step N PITCH ROLL YAW THROTTLE BRAKE ASSISTS KEYS");
    } else {
        line.expectWords(7, "step N PITCH ROLL YAW THROTTLE BRAKE");
    }
    StepControls s;
    s.step = line.number<std::uint64_t>(1, "step number");
    if (!first && s.step <= previous) {
        line.fail("step " + std::to_string(s.step) + " does not come after step " +
                  std::to_string(previous));
    }
    s.inputs.pitch = line.real(2, "pitch");
    s.inputs.roll = line.real(3, "roll");
    s.inputs.yaw = line.real(4, "yaw");
    s.inputs.throttle = line.real(5, "throttle");
    s.inputs.brake = line.flag(6, "brake");
    if (version >= 3) {
        s.assists = readAssists(line, 7);
        s.keys = line.flag(8, "keys");
    }
    return s;
}

// Header lines; false when the line is not one.
bool readHeader(const Line& line, int version, Recording& r) {
    const std::string_view verb = line.word(0);
    if (verb == "scene") {
        line.expectWords(2, "scene NAME");
        r.scene = line.word(1);
    } else if (verb == "level") {
        line.expectWords(2, "level N");
        r.levelSelected = line.number<int>(1, "level");
    } else if (verb == "ad-mode") {
        line.expectWords(2, "ad-mode N");
        r.adMode = line.number<int>(1, "ad mode");
    } else if (verb == "load-frames") {
        line.expectWords(2, "load-frames N");
        r.loadFrames = line.number<int>(1, "load frames");
        if (r.loadFrames < 0) {
            line.fail("load frames " + std::to_string(r.loadFrames) + " is negative");
        }
    } else if (verb == "date") {
        line.expectWords(2, "date YYYY-MM-DD");
        r.date = DateText::parse(line.word(1));
        if (!r.date) {
            line.fail("date: \"" + std::string(line.word(1)) + "\" is not a date (YYYY-MM-DD)");
        }
    } else if (verb == "assists") {
        line.expectWords(2, "assists NAMES");
        r.assists = readAssists(line, 1);
    } else if (verb == "pref") {
        line.expectAtLeast(3, "pref KEY int N | pref KEY string TEXT");
        if (line.word(2) == "int") {
            line.expectWords(4, "pref KEY int N");
            r.prefs.emplace_back(std::string(line.word(1)), line.number<int>(3, "pref value"));
        } else if (line.word(2) == "string") {
            r.prefs.emplace_back(std::string(line.word(1)), line.text(3, version, "pref text"));
        } else {
            line.fail("pref: expected int or string, found \"" + std::string(line.word(2)) + "\"");
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace

void RecordingFile::write(std::ostream& out, const Recording& r) {
    out << kMagic << " " << Recording::kVersion << "\n";
    out << "scene " << r.scene << "\n";
    out << "level " << r.levelSelected << "\n";
    out << "ad-mode " << r.adMode << "\n";
    out << "load-frames " << r.loadFrames << "\n";
    if (r.date) {
        out << "date " << dateText(*r.date) << "\n";
    }
    out << "assists " << r.assists.text() << "\n";
    for (const auto& [key, value] : r.prefs) {
        if (const int* i = std::get_if<int>(&value)) {
            out << "pref " << key << " int " << *i << "\n";
        } else {
            out << "pref " << key << " string " << quoteText(std::get<std::string>(value)) << "\n";
        }
    }
    for (const Recording::Frame& f : r.frames) {
        out << "frame " << shortest(f.seconds) << "\n";
        for (const InputEvent& e : f.events) {
            writeEvent(out, e);
        }
        for (const StepControls& s : f.steps) {
            const FlightInputs& in = s.inputs;
            out << "step " << s.step << " " << shortest(in.pitch) << " " << shortest(in.roll) << " "
                << shortest(in.yaw) << " " << shortest(in.throttle) << " " << (in.brake ? 1 : 0)
                << " " << s.assists.text() << " " << (s.keys ? 1 : 0) << "\n";
        }
    }
    if (!r.afterLastFrame.empty()) {
        out << kAfterLastFrame << "\n";
        for (const InputEvent& e : r.afterLastFrame) {
            writeEvent(out, e);
        }
    }
    if (r.endState) {
        out << "end-state " << hex(*r.endState) << "\n";
    }
}

Recording RecordingFile::read(std::istream& in, const std::string& file) {
    Recording r;
    std::string text;
    int number = 0;
    bool haveVersion = false;
    int version = 0;
    bool afterLast = false;
    bool ended = false;
    bool anyStep = false;
    std::uint64_t lastStep = 0;
    while (readLine(in, text, file, number + 1)) {
        ++number;
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        const Line line(file, number, text);
        if (!haveVersion) {
            version = readVersion(line);
            haveVersion = true;
            continue;
        }
        if (line.size() == 0) {
            continue;
        }
        if (ended) {
            line.fail("nothing may follow the end-state line");
        }
        const std::string_view verb = line.word(0);
        if (afterLast && verb != "end-state") {
            if (verb == "frame" || verb == "step" || verb == kAfterLastFrame) {
                line.fail("\"" + std::string(verb) + "\" after the " +
                          std::string(kAfterLastFrame) +
                          " line: only inputs and the end state may follow it");
            }
            r.afterLastFrame.push_back(readEvent(line, version));
        } else if (verb == kAfterLastFrame) {
            line.expectWords(1, kAfterLastFrame);
            afterLast = true;
        } else if (verb == "frame") {
            line.expectWords(2, "frame SECONDS");
            const double seconds = line.number<double>(1, "frame time");
            if (seconds < 0.0) {
                line.fail("frame time " + std::string(line.word(1)) + " is negative");
            }
            if (seconds > kMaxFrameSeconds) {
                line.fail("frame time " + std::string(line.word(1)) +
                          " is longer than the longest frame, 10 seconds");
            }
            r.frames.push_back({seconds, {}, {}});
        } else if (verb == "end-state") {
            line.expectWords(2, "end-state HEX");
            const std::string_view w = line.word(1);
            std::uint64_t v = 0;
            const auto res = std::from_chars(w.data(), w.data() + w.size(), v, 16);
            if (res.ec != std::errc() || res.ptr != w.data() + w.size()) {
                line.fail("end-state: \"" + std::string(w) + "\" is not a hexadecimal number");
            }
            r.endState = v;
            ended = true;
        } else if (r.frames.empty()) {
            if (!readHeader(line, version, r)) {
                line.fail("unknown line \"" + std::string(verb) + "\" before the first frame");
            }
        } else if (verb == "step") {
            const StepControls s = readStep(line, lastStep, !anyStep, version);
            anyStep = true;
            lastStep = s.step;
            r.frames.back().steps.push_back(s);
        } else {
            if (!r.frames.back().steps.empty()) {
                line.fail("\"" + std::string(verb) +
                          "\" after the frame's steps: a frame's inputs come before its steps");
            }
            r.frames.back().events.push_back(readEvent(line, version));
        }
    }
    if (in.bad()) {
        throw RecordingError(file, number, "read error");
    }
    if (!haveVersion) {
        throw RecordingError(file, 1, "empty file: not a windsock recording");
    }
    if (r.scene.empty()) {
        throw RecordingError(file, number,
                             "no scene line: the recording does not say where it starts");
    }
    return r;
}

void RecordingFile::save(const std::string& path, const Recording& recording) {
    std::ostringstream buffer;
    write(buffer, recording);
    const std::string text = buffer.str();
    // What --replay would refuse is not written: every recording on disk replays.
    if (text.size() > kMaxBytes) {
        throw RecordingError(path, 0,
                             "the recording would be longer than " +
                                 std::to_string(kMaxBytes >> 20) +
                                 " MiB, more than a replay reads: not written");
    }
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        throw RecordingError(path, 0, "cannot create the file");
    }
    out << text;
    out.flush();
    if (!out) {
        throw RecordingError(path, 0, "cannot write the file");
    }
}

Recording RecordingFile::load(const std::string& path) {
    TextFile::Result file = TextFile::read(path, kMaxBytes);
    if (!file.text) {
        throw RecordingError(path, 0,
                             file.problem == TextFile::Problem::TooLong
                                 ? file.why + ": not a recording this build replays"
                                 : "cannot read the recording: " + file.why);
    }
    std::istringstream in(*std::move(file.text));
    return read(in, path);
}

}  // namespace ws::sim
