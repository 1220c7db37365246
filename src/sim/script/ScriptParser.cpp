/*
 * Reads a script line by line, splits each line into words and lets a cursor over those words turn
 * them into one command, with arguments checked on the way. Lines that start with an unquoted
 * include are handled apart: the named file is found, checked against the chain of open files and
 * parsed by the same loop into the same command list. One Expansion is passed by reference through
 * that recursion and holds the result, the limits, the open files and the stop flag. Helpers
 * report a fault by throwing LineError, and the loop in parseInto catches it, since the file and
 * line number are known there.
 */
#include "sim/script/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_set>

#include "engine/core/Portability.h"
#include "engine/flight/FlightAssists.h"
#include "engine/input/Keyboard.h"
#include "sim/TextFile.h"
#include "sim/script/DateText.h"
#include "sim/script/ScriptLexer.h"

namespace ws::sim {

namespace {

using Words = std::vector<ScriptWord>;

// Bounds that keep a typo such as "run 1e9" from hanging a test suite.
constexpr double kMaxSeconds = 86400.0;
constexpr double kMaxFrames = 1e7;
constexpr double kMaxCoordinate = 1e6;

// Gives nothing unless the whole unquoted word is one finite number, so "12abc", "inf" and "nan"
// are refused and a quoted "5" stays text. Range checks further down can rely on never seeing a
// NaN.
std::optional<double> toNumber(const ScriptWord& word) {
    if (word.anyQuoted() || word.text.empty()) {
        return std::nullopt;
    }
    const char* begin = word.text.data();
    const char* end = begin + word.text.size();
    // The standard from_chars accepts a minus sign but no plus, so a plus is stepped over first
    // and "+5" reads as 5.
    if (*begin == '+') {
        ++begin;
    }
    double v = 0.0;
    auto [ptr, ec] = port::from_chars(begin, end, v);
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

// Reads commands out of the words of one line, each step naming what it wanted.
class LineReader {
  public:
    // Keeps a reference, so the words must outlive the reader and whatever references it hands
    // out.
    explicit LineReader(const Words& words) : words_(words) {}

    // Takes the next word and moves on. `what` is the phrase the error uses when the line is too
    // short: "key" on its own gives: missing down, up or press after "key".
    const ScriptWord& word(const char* what) {
        if (pos_ >= words_.size()) {
            throw LineError("missing " + std::string(what) + " after \"" + before() + "\"");
        }
        return words_[pos_++];
    }
    // Consumes the word even when it turns out to be the wrong one, which does no harm because the
    // throw abandons the line. A quoted word never matches.
    void keyword(const char* expected) {
        const ScriptWord& w = word(expected);
        if (!w.is(expected)) {
            throw LineError("expected \"" + std::string(expected) + "\", found \"" + w.raw + "\"");
        }
    }
    double number(const char* what) {
        const ScriptWord& w = word(what);
        if (auto v = toNumber(w)) {
            return *v;
        }
        throw LineError(std::string(what) + " must be a number, found \"" + w.raw + "\"");
    }
    double seconds(const char* what) {
        const double v = number(what);
        if (v < 0.0 || v > kMaxSeconds) {
            throw LineError(std::string(what) + " must be from 0 to 86400 (one day of play)");
        }
        return v;
    }
    // A position in metres: a thousand kilometres either way is past every level and still
    // fine-grained as a float, where 1e300 would not even be one.
    double coordinate(const char* what) {
        const double v = number(what);
        if (!(std::abs(v) <= kMaxCoordinate)) {
            throw LineError(std::string(what) + " must be from -1000000 to 1000000 (metres)");
        }
        return v;
    }
    // Counts stay doubles, so "1e3" is accepted as 1000 while 2.5 is refused by the comparison
    // with its floor.
    double count(const char* what) {
        const double v = number(what);
        if (v < 0.0 || v != std::floor(v) || v > kMaxFrames) {
            throw LineError(std::string(what) + " must be a whole number from 0 to 10000000");
        }
        return v;
    }
    std::string name(const char* what) {
        const ScriptWord& w = word(what);
        if (w.text.empty()) {
            throw LineError(std::string(what) + " must not be empty");
        }
        return w.text;
    }
    ValuePath path() { return ValuePath::parse(words_, pos_); }
    bool atEnd() const { return pos_ >= words_.size(); }
    std::size_t left() const { return words_.size() - pos_; }
    // Does no bounds check: a caller must first know from atEnd() or left() that the word exists.
    const ScriptWord& peek(std::size_t ahead = 0) const { return words_[pos_ + ahead]; }
    void end() {
        if (!atEnd()) {
            throw LineError("unexpected \"" + words_[pos_].raw + "\" at the end of the line");
        }
    }

  private:
    // The words consumed so far as they were written, quotes included, to show where the line
    // broke off.
    std::string before() const {
        std::string out;
        for (std::size_t i = 0; i < pos_; ++i) {
            out += (i ? " " : "") + words_[i].raw;
        }
        return out;
    }

    const Words& words_;
    std::size_t pos_ = 0;
};

// Reads PATH OP VALUE..., with an optional "max SECONDS" when allowMax is set. maxSeconds is left
// untouched when the line has no max, which is how the caller knows to use its default.
Expectation readExpectation(LineReader& in, bool allowMax, std::optional<double>& maxSeconds) {
    Expectation e;
    e.path = in.path();
    const ScriptWord& opWord = in.word("comparison (==, !=, <, <=, >, >=)");
    // A quoted "==" is text and no operator, so it is turned away before parseOp sees it.
    const auto op = opWord.anyQuoted() ? std::nullopt : Comparison::parseOp(opWord.text);
    if (!op) {
        throw LineError("unknown comparison \"" + opWord.raw + "\" (use ==, !=, <, <=, >, >=)");
    }
    e.op = *op;
    if (in.atEnd()) {
        throw LineError("missing value to compare " + e.path.source + " with");
    }
    // The value may be several words, so a max clause is looked for from the end of the line. In
    // "until Lamp.active == true max 5" three words are left, the last but one is max, and one
    // value word remains. At least three are needed so that a value is always left: "== max 5"
    // compares with the text "max 5".
    std::size_t valueWords = in.left();
    if (allowMax && valueWords >= 3 && in.peek(valueWords - 2).is("max")) {
        valueWords -= 2;
    }
    for (std::size_t i = 0; i < valueWords; ++i) {
        const ScriptWord& w = in.word("value");
        // Value words are joined by one space however far apart they stood, so "1   2  3" becomes
        // "1 2 3". The expected text has its quotes resolved; the source keeps them for messages.
        e.expected += (i ? " " : "") + w.text;
        e.expectedSource += (i ? " " : "") + w.raw;
    }
    // Words can be left here only if the count above was cut by two, so they are max and its
    // number.
    if (allowMax && !in.atEnd()) {
        in.keyword("max");
        maxSeconds = in.seconds("max seconds");
    }
    in.end();
    return e;
}

// Exactly three words left mean a point, anything else one zone name. A zone name with blanks
// therefore has to be quoted; three bare words would be read as coordinates and refused.
Location readLocation(LineReader& in) {
    Location loc;
    if (in.left() == 3) {
        loc.kind = Location::Kind::Point;
        loc.point.x = static_cast<float>(in.coordinate("x"));
        loc.point.y = static_cast<float>(in.coordinate("y"));
        loc.point.z = static_cast<float>(in.coordinate("z"));
        // No end() is needed, as the three coordinates used up the line.
        return loc;
    }
    loc.zone = in.name("zone (a scene object, a zone class, or X Y Z)");
    in.end();
    return loc;
}

// Takes "NAME away" or "NAME at LOCATION". The name is read first, so an object that is itself
// called away can still be placed.
void readPlace(LineReader& in, Command& c) {
    c.detail().name = in.name("object to place");
    if (!in.atEnd() && in.peek().is("away")) {
        in.word("away");
        in.end();
        c.detail().location.kind = Location::Kind::Away;
        return;
    }
    in.keyword("at");
    c.detail().location = readLocation(in);
}

// Splits the target at its first unquoted dot: "v1.2".open gives component v1.2 and handler open,
// and A.b.c gives component A and handler b.c.
void readCall(LineReader& in, Command& c) {
    const ScriptWord& target = in.word("COMPONENT.HANDLER");
    std::size_t dot = std::string::npos;
    for (std::size_t i = 0; i < target.text.size(); ++i) {
        if (target.text[i] == '.' && !target.quotedAt(i)) {
            dot = i;
            break;
        }
    }
    // Both halves must have text, so a missing, leading or trailing dot is refused before substr
    // is called.
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.text.size()) {
        throw LineError("expected COMPONENT.HANDLER, found \"" + target.raw + "\"");
    }
    c.detail().component = target.text.substr(0, dot);
    c.detail().name = target.text.substr(dot + 1);
    if (!in.atEnd()) {
        c.detail().text = in.word("argument").text;
        // Keeps a call with an empty quoted argument apart from a call with no argument.
        c.detail().hasText = true;
    }
    in.end();
}

void readKey(LineReader& in, Command& c) {
    const ScriptWord& how = in.word("down, up or press");
    if (how.is("down")) {
        c.kind = CommandKind::KeyDown;
    } else if (how.is("up")) {
        c.kind = CommandKind::KeyUp;
    } else if (how.is("press")) {
        c.kind = CommandKind::KeyPress;
    } else {
        throw LineError("expected key down, key up or key press, found \"" + how.raw + "\"");
    }
    c.detail().name = in.name("key name");
    // A negative index means the keyboard has no such key. Looking it up here makes a misspelt key
    // an error of parsing, before any command is played.
    if (Keyboard::keyIndex(c.detail().name) < 0) {
        throw LineError("unknown key \"" + c.detail().name + "\"");
    }
    in.end();
}

// Sets the command kind from the second word, and each branch reads just its own arguments; the
// shared end() then refuses leftovers.
void readAd(LineReader& in, Command& c) {
    const ScriptWord& what = in.word("video, video-seconds or gamecentre");
    if (what.is("video")) {
        c.kind = CommandKind::AdVideo;
        const ScriptWord& outcome = in.word("video outcome");
        if (!outcome.is("watched") && !outcome.is("closed") && !outcome.is("unavailable")) {
            throw LineError("unknown video outcome \"" + outcome.raw +
                            "\" (use watched, closed or unavailable)");
        }
        // The outcome is kept as text, and the test above leaves just three values it can have.
        c.detail().name = outcome.text;
    } else if (what.is("video-seconds")) {
        c.kind = CommandKind::AdVideoSeconds;
        c.number = in.seconds("video seconds");
    } else if (what.is("gamecentre")) {
        c.kind = CommandKind::AdGameCentreEnter;
        in.keyword("enter");
    } else {
        throw LineError("unknown ad command \"" + what.raw +
                        "\" (use video, video-seconds or gamecentre)");
    }
    in.end();
}

void readSet(LineReader& in, Command& c) {
    const ScriptWord& what = in.word("pref or date");
    if (what.is("date")) {
        c.kind = CommandKind::SetDate;
        const ScriptWord& d = in.word("date");
        // The parsed date is an optional stored straight into the command and then tested. A bad
        // one throws, so a SetDate command that leaves this parser always holds a date.
        c.detail().date = DateText::parse(d.text);
        if (!c.detail().date) {
            throw LineError("bad date \"" + d.raw + "\" (use YYYY-MM-DD)");
        }
        in.end();
        return;
    }
    if (!what.is("pref")) {
        throw LineError("expected set pref or set date, found \"" + what.raw + "\"");
    }
    c.detail().name = in.name("preference key");
    const ScriptWord& type = in.word("int or string");
    if (type.is("int")) {
        c.kind = CommandKind::SetPrefInt;
        const double v = in.number("int value");
        // A double holds every 32-bit integer exactly, so these comparisons lose nothing:
        // 2147483647 passes, 2147483648 and 1.5 do not.
        if (v != std::floor(v) || v < std::numeric_limits<int>::min() ||
            v > std::numeric_limits<int>::max()) {
            throw LineError("int value must be a whole number in the 32-bit range");
        }
        c.number = v;
    } else if (type.is("string")) {
        c.kind = CommandKind::SetPrefString;
        // Read with word() and not name(), because an empty quoted string is a valid preference
        // value.
        c.detail().text = in.word("string value").text;
    } else {
        throw LineError("expected int or string, found \"" + type.raw + "\"");
    }
    in.end();
}

// Expects NAME tag TAG at LOCATION in that order. The location comes last because readLocation
// decides by how many words are left.
void readSpawn(LineReader& in, Command& c) {
    c.detail().name = in.name("probe name");
    in.keyword("tag");
    c.detail().text = in.word("tag").text;
    in.keyword("at");
    c.detail().location = readLocation(in);
}

// Builds one command from a line that has at least one word. Each branch must use up its words and
// finish with end(), directly or in its helper, or extra words would be silently ignored.
Command readCommand(const Words& words) {
    LineReader in(words);
    const ScriptWord& head = in.word("command");
    Command c;
    // A quoted first word becomes an empty verb, matches no branch and ends as an unknown command.
    // An include line handed straight to parseLine ends there too, as includes are followed by
    // parseInto alone.
    const std::string& verb = head.anyQuoted() ? std::string() : head.text;
    if (verb == "run") {
        c.kind = CommandKind::Run;
        c.number = in.seconds("seconds");
        in.end();
    } else if (verb == "frames") {
        c.kind = CommandKind::Frames;
        c.number = in.count("frame count");
        in.end();
    } else if (verb == "until" || verb == "expect") {
        c.kind = verb == "until" ? CommandKind::Until : CommandKind::Expect;
        std::optional<double> maxSeconds;
        c.detail().expectation = readExpectation(in, verb == "until", maxSeconds);
        // An until line without max waits at most 600 seconds. An expect line gets the same
        // number, but FrameBound does not count it.
        c.number = maxSeconds.value_or(600.0);
    } else if (verb == "tap") {
        c.kind = CommandKind::Tap;
        c.detail().name = in.name("button name");
        in.end();
    } else if (verb == "call") {
        c.kind = CommandKind::Call;
        readCall(in, c);
    } else if (verb == "key") {
        readKey(in, c);
    } else if (verb == "place") {
        c.kind = CommandKind::Place;
        readPlace(in, c);
    } else if (verb == "spawn") {
        c.kind = CommandKind::Spawn;
        readSpawn(in, c);
    } else if (verb == "despawn") {
        c.kind = CommandKind::Despawn;
        c.detail().name = in.name("probe name");
        in.end();
    } else if (verb == "throttle") {
        c.kind = CommandKind::Throttle;
        c.number = in.number("throttle value");
        if (c.number < 0.0 || c.number > 1.0) {
            throw LineError("throttle value must be from 0 to 1");
        }
        in.end();
    } else if (verb == "stick") {
        c.kind = CommandKind::Stick;
        // The order is fixed: pitch, roll and yaw go to stick[0], stick[1] and stick[2].
        const char* axes[] = {"pitch", "roll", "yaw"};
        for (int i = 0; i < 3; ++i) {
            const double v = in.number(axes[i]);
            if (!(v >= -1.0 && v <= 1.0)) {
                throw LineError("stick " + std::string(axes[i]) + " must be from -1 to 1");
            }
            c.detail().stick[i] = static_cast<float>(v);
        }
        // The trailing keys is optional. Any other word here, a quoted "keys" included, falls
        // through to end() and is refused.
        if (!in.atEnd() && in.peek().is("keys")) {
            in.keyword("keys");
            c.detail().keys = true;
        }
        in.end();
    } else if (verb == "brake") {
        c.kind = CommandKind::Brake;
        const ScriptWord& how = in.word("on or off");
        if (!how.is("on") && !how.is("off")) {
            throw LineError("expected brake on or brake off, found \"" + how.raw + "\"");
        }
        c.detail().on = how.is("on");
        in.end();
    } else if (verb == "ad") {
        readAd(in, c);
    } else if (verb == "set") {
        readSet(in, c);
    } else if (verb == "clear") {
        c.kind = CommandKind::ClearPrefs;
        in.keyword("prefs");
        in.end();
    } else if (verb == "print") {
        c.kind = CommandKind::Print;
        c.detail().expectation.path = in.path();
        in.end();
    } else if (verb == "dump") {
        c.kind = CommandKind::Dump;
        if (!in.atEnd()) {
            c.detail().name = in.name("object");
        }
        in.end();
    } else if (verb == "assist") {
        c.kind = CommandKind::Assist;
        const ScriptWord& name = in.word("assist name");
        // "all" is let through before the lookup, since it stands for no single assist.
        if (!name.is("all") && !FlightAssists::named(name.text)) {
            throw LineError("unknown assist \"" + name.raw +
                            "\": expected ramp, level, trim or all");
        }
        c.detail().name = name.text;
        const ScriptWord& how = in.word("on or off");
        if (!how.is("on") && !how.is("off")) {
            throw LineError("expected assist " + name.raw + " on or off, found \"" + how.raw +
                            "\"");
        }
        c.detail().on = how.is("on");
        in.end();
    } else if (verb == "autopilot") {
        c.kind = CommandKind::Autopilot;
        const ScriptWord& how = in.word("on or off");
        if (!how.is("on") && !how.is("off")) {
            throw LineError("expected autopilot on or autopilot off, found \"" + how.raw + "\"");
        }
        c.detail().on = how.is("on");
        in.end();
    } else {
        throw LineError("unknown command \"" + head.raw + "\"");
    }
    return c;
}

}  // namespace

// Gives one command or none, in a vector so that a blank or comment line needs no special value.
std::vector<Command> ScriptParser::parseLine(std::string_view line) {
    const Words words = ScriptLexer::split(line);
    std::vector<Command> out;
    if (!words.empty()) {
        out.push_back(readCommand(words));
    }
    return out;
}

namespace {

// Scripts are written by hand; an included file this long is the wrong one (or /dev/zero).
constexpr std::size_t kMaxIncludedBytes = 16u << 20;

// The text of a script another one includes, or nothing with `why` when it cannot be read.
std::optional<std::string> readScript(const std::string& path, std::string& why) {
    TextFile::Result file = TextFile::read(path, kMaxIncludedBytes);
    if (file.problem == TextFile::Problem::Folder) {
        why = "a folder, not a script";
    } else {
        // Written on success as well, so `why` means something only when no text comes back.
        why = file.why;
    }
    return std::move(file.text);
}

// The file an include names, as messages show it: beside the including script unless absolute.
std::string includedFile(const std::string& including, const std::string& named) {
    const std::filesystem::path path(named);
    if (path.is_absolute()) {
        return path.lexically_normal().string();
    }
    // A script read from standard input has no folder, so its includes are taken from the current
    // directory. Otherwise "tests/a.txt" including "../b.txt" gives "b.txt". The path is tidied as
    // text, without looking at the disk.
    const std::filesystem::path base = including == "<stdin>"
                                           ? std::filesystem::path()
                                           : std::filesystem::path(including).parent_path();
    return (base / path).lexically_normal().string();
}

// The key by which a script being included is recognised when it comes round again.
std::string sameFileKey(const std::string& file) {
    std::error_code ec;
    // Resolves links and relative parts, so two spellings of one file give one key, and it does
    // not need the file to exist. If the file system reports an error, the tidied path has to do.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(file, ec);
    return ec ? std::filesystem::path(file).lexically_normal().string() : canonical.string();
}

// One parse with its includes: the files whose include led to the line being read, outermost
// first, and what the bounds have left.
struct Expansion {
    // The result and the limits are borrowed from parse(), which must keep both alive until the
    // outermost parseInto returns.
    ScriptParser::Result& result;
    const ScriptParser::Limits& limits;
    std::vector<std::string> chain;
    // The same files by sameFileKey, each worked out once as its include is followed.
    std::unordered_set<std::string> keys;
    // Set once a bound is passed: nothing more is read.
    bool stopped = false;

    // The chain as messages show it, ending in `last`; a long one keeps its two ends.
    std::string chainText(const std::string& last) const {
        // A chain of up to seven is shown whole, as cutting seven would hide just one. With ten,
        // the first three are written, then "... (4 more)", and i is set to 6 so that the loop's
        // own step goes on with files 7, 8 and 9.
        constexpr std::size_t kEnds = 3;
        std::string out;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            if (chain.size() > 2 * kEnds + 1 && i == kEnds) {
                out += "... (" + std::to_string(chain.size() - 2 * kEnds) + " more) -> ";
                i = chain.size() - kEnds - 1;
                continue;
            }
            out += chain[i] + " -> ";
        }
        return out + last;
    }
};

// Declared ahead because include and parseInto call each other.
void parseInto(Expansion& x, const std::string& file, std::string_view text);

// Follows one include line. The loop check comes first, then the depth, then the read, so a file
// that would be refused anyway is never opened. Errors thrown here belong to the including line.
void include(Expansion& x, const std::string& file, const Words& words) {
    LineReader in(words);
    in.keyword("include");
    const std::string named = in.name("file to include");
    in.end();
    const std::string target = includedFile(file, named);
    const std::string key = sameFileKey(target);
    if (x.keys.contains(key)) {
        throw LineError("include \"" + named + "\" comes back to a script it is included from (" +
                        x.chainText(target) + ")");
    }
    // The chain counts the outermost script too, so a limit of 1 allows no include at all. The
    // stop flag is set before the throw so that the loops of all open files end, not just this
    // one.
    if (x.chain.size() >= x.limits.maxIncludeDepth) {
        x.stopped = true;
        throw LineError("includes nest deeper than " + std::to_string(x.limits.maxIncludeDepth) +
                        " scripts (" + x.chainText(target) + ")");
    }
    std::string why;
    const std::optional<std::string> included = readScript(target, why);
    if (!included) {
        throw LineError("cannot read included script \"" + named + "\" (looked for " + target +
                        ": " + why + ")");
    }
    // The key is present only while the file is being parsed. Including one file twice in a row is
    // therefore allowed, while reaching it again from inside itself is not. The text in `included`
    // must stay alive for the call, which reads it through a view.
    x.keys.insert(key);
    parseInto(x, target, *included);
    x.keys.erase(key);
}

// Parses the lines of one file into the expansion's result, following includes.
void parseInto(Expansion& x, const std::string& file, std::string_view text) {
    x.chain.push_back(file);
    // All files append to this one list, which puts included commands in the place of their
    // include line and makes maxCommands a limit on the total.
    std::vector<Command>& commands = x.result.script.commands;
    // Every line of the file names it through the one copy.
    const auto shared = std::make_shared<const std::string>(file);
    int lineNumber = 0;
    std::size_t at = 0;
    // The test is <= so that the empty piece after a final newline, or an empty text, still goes
    // through as a line; the break on a missing newline ends the loop.
    while (at <= text.size() && !x.stopped) {
        const std::size_t nl = text.find('\n', at);
        const std::size_t stop = nl == std::string_view::npos ? text.size() : nl;
        ++lineNumber;
        const std::string_view line = text.substr(at, stop - at);
        bool isInclude = false;
        try {
            // Split here just to spot an include; parseLine splits the line again. If splitting
            // itself throws, isInclude stays false, so the line counts as an ordinary bad one.
            const Words words = ScriptLexer::split(line);
            isInclude = !words.empty() && words[0].is("include");
            if (isInclude) {
                include(x, file, words);
            } else {
                for (Command& c : ScriptParser::parseLine(line)) {
                    // Checked before adding: with a limit of 2, the third command raises the error
                    // and the list keeps two.
                    if (commands.size() >= x.limits.maxCommands) {
                        x.stopped = true;
                        throw LineError("the script and its includes come to more than " +
                                        std::to_string(x.limits.maxCommands) + " commands (" +
                                        x.chainText(file) + ")");
                    }
                    c.file = shared;
                    c.line = lineNumber;
                    commands.push_back(std::move(c));
                }
            }
        } catch (const LineError& e) {
            // The full message is used for the outermost script, for include lines and for a
            // passed limit. In the first two cases reading goes on with the next line; once
            // stopped is set, the loop condition ends this file and the ones that include it, so a
            // limit gives one error.
            if (x.chain.size() == 1 || isInclude || x.stopped) {
                x.result.errors.emplace_back(file, lineNumber, e.what());
            } else {
                // An included file may be no script at all (a mistyped path to a private file):
                // its text is not shown, and one error is enough to say so.
                x.result.errors.emplace_back(file, lineNumber,
                                             "this line of an included script is not a command "
                                             "(run the script on its own to see why); the rest "
                                             "of it is not read");
                break;
            }
        }
        if (nl == std::string_view::npos) {
            break;
        }
        at = nl + 1;
    }
    // Undoes the push at the top, so after an include returns the chain again ends with the
    // including file.
    x.chain.pop_back();
}

}  // namespace

ScriptParser::Result ScriptParser::parse(std::string file, std::string_view text) {
    return parse(std::move(file), text, Limits{});
}

ScriptParser::Result ScriptParser::parse(std::string file, std::string_view text,
                                         const Limits& limits) {
    Result result;
    // Copied, not moved, because the name is still needed for the key and the parse below.
    result.script.file = file;
    Expansion x{result, limits, {}, {}, false};
    // The outermost script's key has to be in before parsing starts, or a script that includes
    // itself would be followed once before being caught.
    x.keys.insert(sameFileKey(file));
    parseInto(x, file, text);
    return result;
}

}  // namespace ws::sim
