/*
 * Turns one word such as Lamp.active into a ValuePath: it is cut at its unquoted dots, and the
 * first part decides how the rest is read. An unquoted reserved first word goes to leading(),
 * which knows the exact shapes each one allows; otherwise two or three parts name an object or a
 * component. Quoting takes away a part's reserved meaning, so each part carries that flag from the
 * split onwards. The caller's position moves past the words used, and a path that fits no shape
 * throws LineError.
 */
#include "sim/script/ValuePath.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>

#include "shared/LevelNumber.h"
#include "sim/script/ScriptError.h"

namespace ws::sim {

namespace {

struct Part {
    std::string text;
    bool quoted = false;
    // Matches unquoted parts only, which is what lets a script name an object "scene" by quoting
    // it.
    bool is(std::string_view word) const { return !quoted && text == word; }
};

// Always gives at least one part, and keeps empty ones: a..b gives a, an empty part and b, for the
// caller to refuse. "v1.2".active gives v1.2, marked quoted, and active.
std::vector<Part> splitOnDots(const ScriptWord& word) {
    std::vector<Part> parts(1);
    for (std::size_t i = 0; i < word.text.size(); ++i) {
        if (word.text[i] == '.' && !word.quotedAt(i)) {
            parts.emplace_back();
            continue;
        }
        parts.back().text += word.text[i];
        // One quoted character marks the whole part as quoted.
        parts.back().quoted = parts.back().quoted || word.quotedAt(i);
    }
    // A word that was only "" is one quoted, empty part.
    if (parts.size() == 1 && word.anyQuoted()) {
        // With no characters the loop above never ran, so the flag has to come from the word
        // itself.
        parts[0].quoted = true;
    }
    return parts;
}

using Named = std::pair<std::string_view, PathKind>;

constexpr std::array<Named, 6> kSingleWords{{{"scene", PathKind::Scene},
                                             {"timescale", PathKind::TimeScale},
                                             {"volume", PathKind::Volume},
                                             {"screen_awake", PathKind::ScreenAwake},
                                             {"quit", PathKind::Quit},
                                             {"frame", PathKind::Frame}}};

constexpr std::array<Named, 10> kObjectWords{{{"active", PathKind::ObjectActive},
                                              {"visible", PathKind::ObjectVisible},
                                              {"text", PathKind::ObjectText},
                                              {"value", PathKind::ObjectValue},
                                              {"intensity", PathKind::ObjectIntensity},
                                              {"color", PathKind::ObjectColor},
                                              {"offset", PathKind::ObjectOffset},
                                              {"tiling", PathKind::ObjectTiling},
                                              {"depth_mode", PathKind::ObjectDepthMode},
                                              {"position", PathKind::ObjectPosition}}};

constexpr std::array<Named, 6> kAdsWords{{{"videos", PathKind::AdsVideos},
                                          {"interstitials", PathKind::AdsInterstitials},
                                          {"banners", PathKind::AdsBanners},
                                          {"gamecentre", PathKind::AdsGameCentre},
                                          {"refused", PathKind::AdsRefused},
                                          {"toast", PathKind::AdsToast}}};

// The instruments' read-outs, as hud.NAME; the part after "hud." is kept as the member.
constexpr std::array<std::string_view, 19> kHudWords{
    "airspeed",     "height",    "vspeed",      "heading",       "throttle",
    "stall",        "flying",    "next.target", "next.waypoint", "next.distance",
    "next.bearing", "next.turn", "next.steer",  "next.height",   "waypoints.hit",
    "hold",         "failure",   "rotate",      "rotate.now"};

// Returns a pointer into the table, which lasts as long as the program, or null when nothing
// matches or the part is quoted.
template <std::size_t N>
const Named* lookup(const std::array<Named, N>& table, const Part& part) {
    for (const Named& entry : table) {
        if (part.is(entry.first)) {
            return &entry;
        }
    }
    return nullptr;
}

template <std::size_t N>
std::string choices(const std::array<Named, N>& table) {
    std::string out;
    for (const Named& entry : table) {
        out += (out.empty() ? "" : ", ") + std::string(entry.first);
    }
    return out;
}

// Marked noreturn so that functions giving a ValuePath can end in a call to it without a return.
[[noreturn]] void fail(const std::string& source, const std::string& why) {
    throw LineError("bad value path \"" + source + "\": " + why);
}

// Reads a path whose first part is a reserved word. `pos` already stands after the path word and
// is moved again only by log.count, which takes one word more.
ValuePath leading(const std::vector<Part>& parts, const std::string& source,
                  const std::vector<ScriptWord>& words, std::size_t& pos) {
    const Part& head = parts[0];
    ValuePath path;
    path.source = source;
    if (const Named* single = lookup(kSingleWords, head)) {
        if (parts.size() != 1) {
            fail(source, std::string(single->first) + " has no parts");
        }
        path.kind = single->second;
        return path;
    }
    if (head.is("time")) {
        if (parts.size() == 2 && parts[1].is("game")) {
            path.kind = PathKind::GameTime;
        } else if (parts.size() == 2 && parts[1].is("real")) {
            path.kind = PathKind::RealTime;
        } else {
            fail(source, "expected time.game or time.real");
        }
        return path;
    }
    if (head.is("pref")) {
        // A preference key may itself hold dots, so the parts after the first are joined again:
        // pref.audio.level gives the key audio.level. Bare pref leaves the key empty and is
        // refused.
        std::string key;
        for (std::size_t i = 1; i < parts.size(); ++i) {
            key += (i > 1 ? "." : "") + parts[i].text;
        }
        if (key.empty()) {
            fail(source, "expected pref.KEY");
        }
        path.kind = PathKind::Pref;
        path.member = key;
        return path;
    }
    if (head.is("progress")) {
        if (parts.size() != 3 || !(parts[1].is("stars") || parts[1].is("best"))) {
            fail(source, "expected progress.stars.N or progress.best.N");
        }
        const std::string& text = parts[2].text;
        int n = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        // The number must fill the whole part, so "3x" fails although from_chars reads the 3, and
        // it must also be a level.
        if (ec != std::errc() || end != text.data() + text.size() || !levels::isLevel(n)) {
            fail(source, "progress: \"" + parts[2].text + "\" is not a level number from 1 to 20");
        }
        path.kind = PathKind::Progress;
        // The member keeps both parts in one text, such as "stars.3".
        path.member = parts[1].text + "." + parts[2].text;
        return path;
    }
    if (head.is("throttle")) {
        if (parts.size() == 1) {
            path.kind = PathKind::Throttle;
        } else if (parts.size() == 2 && parts[1].is("enabled")) {
            path.kind = PathKind::ThrottleEnabled;
        } else {
            fail(source, "expected throttle or throttle.enabled");
        }
        return path;
    }
    if (head.is("sound")) {
        // Tested before the object form, which would refuse volume. An object called output can
        // still be asked for with sound.output.plays.
        if (parts.size() == 3 && parts[1].is("output") && parts[2].is("volume")) {
            path.kind = PathKind::SoundOutputVolume;
            return path;
        }
        if (parts.size() != 3 || parts[1].text.empty() ||
            !(parts[2].is("plays") || parts[2].is("clip"))) {
            fail(source, "expected sound.OBJECT.plays, sound.OBJECT.clip or sound.output.volume");
        }
        path.kind = parts[2].is("plays") ? PathKind::SoundPlays : PathKind::SoundClip;
        path.object = parts[1].text;
        return path;
    }
    if (head.is("hud")) {
        // Some read-outs have a dot in their name, so next.target arrives as two parts and is
        // joined again before it is compared with the list.
        std::string member;
        for (std::size_t i = 1; i < parts.size(); ++i) {
            member += (i > 1 ? "." : "") + parts[i].text;
        }
        for (std::string_view word : kHudWords) {
            if (!parts.back().quoted && member == word) {
                path.kind = PathKind::Hud;
                path.member = member;
                return path;
            }
        }
        std::string all;
        for (std::string_view word : kHudWords) {
            all += (all.empty() ? "" : ", ") + std::string(word);
        }
        fail(source, "expected hud. followed by one of " + all);
    }
    if (head.is("ads")) {
        const Named* which = parts.size() == 2 ? lookup(kAdsWords, parts[1]) : nullptr;
        if (!which) {
            fail(source, "expected ads. followed by one of " + choices(kAdsWords));
        }
        path.kind = which->second;
        return path;
    }
    // Only "log" is left among the leading words.
    if (parts.size() == 2 && parts[1].is("last")) {
        path.kind = PathKind::LogLast;
        return path;
    }
    if (parts.size() == 2 && parts[1].is("count")) {
        // The text to count is the next word of the line. In log.count "ready" >= 1 the path takes
        // "ready" and leaves `pos` at the comparison. It is one word, so text with blanks must be
        // quoted.
        if (pos >= words.size()) {
            fail(source, "log.count needs the line to count, as in log.count \"TEXT\"");
        }
        path.kind = PathKind::LogCount;
        path.member = words[pos].text;
        // Both words go into the source, so messages show the path with the text it counts.
        path.source += " " + words[pos].raw;
        ++pos;
        return path;
    }
    fail(source, "expected log.last or log.count \"TEXT\"");
}

// Must agree with leading(), which treats whatever its other branches did not take as log. A word
// added here without a branch there would be reported as a bad log path.
bool isLeadingWord(const Part& part) {
    if (lookup(kSingleWords, part)) {
        return true;
    }
    for (std::string_view word :
         {"time", "pref", "progress", "throttle", "sound", "ads", "log", "hud"}) {
        if (part.is(word)) {
            return true;
        }
    }
    return false;
}

}  // namespace

ValuePath ValuePath::parse(const std::vector<ScriptWord>& words, std::size_t& pos) {
    if (pos >= words.size()) {
        throw LineError("missing value path");
    }
    const ScriptWord& word = words[pos++];
    const std::vector<Part> parts = splitOnDots(word);
    const std::string& source = word.raw;
    // Reserved words win over object names, so throttle.value is refused here, while
    // "throttle".value asks for the object called throttle.
    if (isLeadingWord(parts[0])) {
        return leading(parts, source, words, pos);
    }
    // Checked after the reserved words, whose own branches give more exact messages.
    for (const Part& part : parts) {
        if (part.text.empty()) {
            fail(source, "empty name between dots");
        }
    }
    ValuePath path;
    path.source = source;
    if (parts.size() == 1) {
        fail(source, "a single word must be one of " + choices(kSingleWords) +
                         "; an object needs a part such as .active");
    }
    if (parts.size() == 2) {
        // The last part decides: Lamp.active is a property of the object Lamp, while Engine.power,
        // not being in the table, is the field power of the component Engine. Quoting the last
        // part, as in Engine."active", forces the field reading.
        if (const Named* prop = lookup(kObjectWords, parts[1])) {
            path.kind = prop->second;
            path.object = parts[0].text;
        } else {
            path.kind = PathKind::ComponentField;
            path.component = parts[0].text;
            path.member = parts[1].text;
        }
        return path;
    }
    // Three parts are read as OBJECT.COMPONENT.FIELD. An unquoted enabled gets a kind of its own;
    // a quoted one is an ordinary field of that name.
    if (parts.size() == 3) {
        path.object = parts[0].text;
        path.component = parts[1].text;
        path.kind = parts[2].is("enabled") ? PathKind::ObjectComponentEnabled
                                           : PathKind::ObjectComponentField;
        path.member = parts[2].text;
        return path;
    }
    fail(source, "too many parts (quote names that hold dots, as in \"v1.2\".active)");
}

}  // namespace ws::sim
