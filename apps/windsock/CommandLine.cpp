/*
 * Turns the program's arguments into one CommandLine value, or into an error message for the first
 * thing it cannot accept. The parse loop hands each option's text to small parsers that report
 * success as a bool, and the loop words the message. Only when the loop finishes without an error
 * are the checks run that need several options at once or something outside the command line, such
 * as the scene list, SDL's key names or the screenshot's folder. The error field is the one
 * failure signal: empty means everything passed, otherwise the other fields may be half filled.
 * The usage text is kept by hand and repeats the limits enforced here.
 */
#include "CommandLine.h"

#include <SDL_keyboard.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string_view>
#include <type_traits>

#include "engine/core/EscapeControls.h"
#include "engine/core/Portability.h"
#include "engine/core/SceneCatalogue.h"
#include "scenes/GameScenes.h"

namespace ws::desktop {
namespace {

// Reads the whole of `text` as one number, integer or floating point by the type of `out`. A false
// result does not mean `out` is untouched: "12x" stores 12 and is still refused, so callers must
// go by the return value.
template <typename T>
bool parseNumber(std::string_view text, T& out) {
    // Text too large for the type, such as 99999999999 for a 32-bit int, comes back with an error
    // code rather than a wrapped value.
    const auto [end, code] = port::from_chars(text.data(), text.data() + text.size(), out);
    if constexpr (std::is_floating_point_v<T>) {
        // nan and inf are numbers to from_chars, but no time a run can reach.
        if (!std::isfinite(out)) {
            return false;
        }
    }
    // Both halves are needed: the code catches text that does not start with a number or
    // overflows, and the end pointer catches leftovers, as in "75%", where reading stops at the
    // percent sign. Empty text fails on the code.
    return code == std::errc() && end == text.data() + text.size();
}

// The longest game time a time on the command line may name: an hour of play at the fixed
// 1/60 s frames of a screenshot run is already 216000 frames.
constexpr double kMaxSeconds = 3600.0;
// The reference layout clicks are given in.
constexpr int kLayoutWidth = 1280;
// The 1280x720 in the --click and --drag messages and in the usage text is written out by hand, so
// it has to change along with these two.
constexpr int kLayoutHeight = 720;
// Past this a window cannot be made on any display the game runs on.
constexpr int kMaxWindowSide = 8192;

// Both ends count, so 0 and 3600 are valid times. A nan would fail both comparisons and be refused
// too.
bool isTime(double seconds) {
    return seconds >= 0.0 && seconds <= kMaxSeconds;
}

// The far edges are included: 1280,720 is accepted, 1281,720 is not.
bool inLayout(glm::vec2 point) {
    return point.x >= 0.0f && point.x <= kLayoutWidth && point.y >= 0.0f &&
           point.y <= kLayoutHeight;
}

// Seconds as a message shows them: 2.5, not 2.500000.
std::string secondsText(double seconds) {
    // %g gives six significant digits at most, so the text fits the buffer easily and 3600 shows
    // as 3600.
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

// An argument as a message may show it: one line, no control sequences.
std::string shown(std::string_view value) {
    return ws::escapeControls(value);
}

// WIDTHxHEIGHT with a small x, split at the first one: "800x600" gives 800 and 600. The limits are
// tested after both numbers are read, and the --size message repeats them as text, so the two must
// agree.
bool parseSize(std::string_view text, glm::ivec2& out) {
    const auto x = text.find('x');
    return x != std::string_view::npos && parseNumber(text.substr(0, x), out.x) &&
           parseNumber(text.substr(x + 1), out.y) && out.x >= 64 && out.y >= 64 &&
           out.x <= kMaxWindowSide && out.y <= kMaxWindowSide;
}

// X,Y@SECONDS
bool parseClick(std::string_view text, CommandLine::Click& out) {
    const auto comma = text.find(',');
    const auto at = text.find('@');
    int x = 0;
    int y = 0;
    if (comma == std::string_view::npos || at == std::string_view::npos || at < comma ||
        !parseNumber(text.substr(0, comma), x) ||
        !parseNumber(text.substr(comma + 1, at - comma - 1), y) ||
        !parseNumber(text.substr(at + 1), out.atSeconds) || !isTime(out.atSeconds)) {
        return false;
    }
    // The point is stored before its range is checked, so a refused click can still leave values
    // in `out`.
    out.point = {static_cast<float>(x), static_cast<float>(y)};
    return inLayout(out.point);
}

// KEY@FROM-TO
bool parseHold(std::string_view text, CommandLine::Hold& out) {
    // The last @ splits key from times, so a key whose own name is @ can be given: "@@1-2" holds
    // it from 1 to 2. An @ at the very start leaves no name and is refused.
    const auto at = text.rfind('@');
    if (at == std::string_view::npos || at == 0) {
        return false;
    }
    const std::string_view span = text.substr(at + 1);
    // The first dash ends the start time. A negative start such as "-1-2" therefore leaves empty
    // text before the dash and is refused.
    const auto dash = span.find('-');
    out.key = std::string(text.substr(0, at));
    // The end must lie strictly after the start, so "S@2-2" is no hold. Whether the key exists is
    // not tested here but in checkTogether.
    return dash != std::string_view::npos && parseNumber(span.substr(0, dash), out.fromSeconds) &&
           parseNumber(span.substr(dash + 1), out.toSeconds) && isTime(out.fromSeconds) &&
           isTime(out.toSeconds) && out.toSeconds > out.fromSeconds;
}

// X,Y>X2,Y2@SECONDS
bool parseDrag(std::string_view text, CommandLine::Click& out) {
    // A drag is read as two clicks that share one time. "10,20>30,40@2" becomes "10,20@2" for the
    // start, by joining the part before the arrow to the part from the @, and "30,40@2" for the
    // end. Without an @ the joined text has none either, and parseClick refuses it.
    const auto arrow = text.find('>');
    CommandLine::Click end;
    if (arrow == std::string_view::npos ||
        !parseClick(
            std::string(text.substr(0, arrow)) +
                std::string(text.substr(text.find('@') == std::string_view::npos ? text.size()
                                                                                 : text.find('@'))),
            out) ||
        !parseClick(text.substr(arrow + 1), end)) {
        return false;
    }
    // Only the end's position is kept; its time is the same as the start's, which `out` already
    // holds.
    out.to = end.point;
    return true;
}

}  // namespace

namespace {

// What each option's value is checked against only once all of them are read.
void checkTogether(CommandLine& line) {
    // The catalogue is filled afresh just to know the scene names, so the list in the message
    // follows what addGameScenes registers.
    SceneCatalogue catalogue;
    addGameScenes(catalogue);
    if (!line.scene.empty() && !catalogue.contains(line.scene)) {
        std::string known;
        for (const std::string& name : catalogue.names()) {
            known += (known.empty() ? "" : ", ") + name;
        }
        line.error = "--scene needs one of " + known + ", not '" + shown(line.scene) + "'";
        return;
    }
    // SDL's own table decides which names are keys; the first unknown one is reported and ends the
    // checks.
    for (const CommandLine::Hold& hold : line.holds) {
        if (SDL_GetScancodeFromName(hold.key.c_str()) == SDL_SCANCODE_UNKNOWN) {
            line.error = "--hold: no key named '" + shown(hold.key) +
                         "' (SDL's names: Down, S, Left Shift, F2, ...)";
            return;
        }
    }
    // The remaining checks concern screenshot runs only; without one, --after limits nothing.
    if (!line.screenshotPath) {
        return;
    }
    // Found out before the run, not after it, with the picture lost.
    std::error_code ec;
    // A bare file name such as shot.png has an empty parent path, meaning the current folder, and
    // skips the test. The error_code overload keeps is_directory from throwing; a folder that
    // cannot be examined counts as missing.
    const std::filesystem::path folder = std::filesystem::path(*line.screenshotPath).parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        line.error = "--screenshot: no folder '" + shown(folder.string()) + "' to save it in";
        return;
    }
    // A screenshot run ends at --after: what comes later would silently never happen.
    for (const CommandLine::Click& click : line.clicks) {
        // An action at exactly the screenshot's time passes: with --after 2, a click at 2 is
        // accepted and one at 2.5 is refused.
        if (click.atSeconds > line.screenshotAfterSeconds) {
            line.error = "a --click or --drag at " + secondsText(click.atSeconds) +
                         " s comes after the screenshot (--after " +
                         secondsText(line.screenshotAfterSeconds) + ")";
            return;
        }
    }
    for (const CommandLine::Hold& hold : line.holds) {
        // Only the start is compared, so a hold may last beyond the screenshot: with --after 2,
        // "S@1-5" is fine.
        if (hold.fromSeconds > line.screenshotAfterSeconds) {
            line.error = "--hold " + shown(hold.key) + " starts after the screenshot (--after " +
                         secondsText(line.screenshotAfterSeconds) + ")";
            return;
        }
    }
}

}  // namespace

// Reads left to right and stops at the first error, so one message is reported per run. --help and
// --version only set a flag; a later bad option still yields an error.
CommandLine CommandLine::parse(int argc, char** argv) {
    CommandLine line;
    // Options that take one value; given twice, which one was meant is anyone's guess.
    static const std::set<std::string_view> kSingle = {
        "--screenshot", "--after", "--bench-frames", "--msaa",         "--prefs",      "--scene",
        "--ad-mode",    "--level", "--size",         "--render-scale", "--bare-window"};
    // Holds views into argv, which outlives this call, so no text is copied.
    std::set<std::string_view> seen;
    for (int i = 1; i < argc && line.error.empty(); ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // The next argument is taken as the value whatever it looks like, which lets "--log -"
        // work. Each branch that uses it must also do ++i, or the value would be read as an option
        // in the next round.
        const std::string_view value =
            hasValue ? std::string_view(argv[i + 1]) : std::string_view();
        if (kSingle.contains(arg) && !seen.insert(arg).second) {
            line.error = std::string(arg) + " is given more than once";
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--fullscreen") {
            line.fullscreen = true;
        } else if (arg == "--screenshot" && hasValue) {
            line.screenshotPath = std::string(value);
            ++i;
        } else if (arg == "--after" && hasValue) {
            if (!parseNumber(value, line.screenshotAfterSeconds) ||
                !isTime(line.screenshotAfterSeconds)) {
                line.error = "--after needs a number of seconds, not '" + shown(value) + "'";
            }
            ++i;
        } else if (arg == "--bench-frames" && hasValue) {
            if (!parseNumber(value, line.benchFrames) || line.benchFrames <= 0) {
                line.error = "--bench-frames needs a positive count, not '" + shown(value) + "'";
            }
            ++i;
        } else if (arg == "--msaa" && hasValue) {
            if (!parseNumber(value, line.multisamples) || line.multisamples < 0 ||
                line.multisamples > 16) {
                line.error = "--msaa needs a sample count from 0 to 16, not '" + shown(value) + "'";
            }
            ++i;
        } else if (arg == "--render-scale" && hasValue) {
            // Read into a local first, so that line.renderScale only ever receives 0 for auto or
            // one of the three accepted percentages.
            int percent = 0;
            if (value == "auto") {
                line.renderScale = 0;
            } else if (parseNumber(value, percent) &&
                       (percent == 100 || percent == 75 || percent == 50)) {
                line.renderScale = percent;
            } else {
                line.error = "--render-scale needs auto, 100, 75 or 50, not '" + shown(value) + "'";
            }
            ++i;
        } else if (arg == "--bare-window" && hasValue) {
            if (!parseNumber(value, line.bareWindowFrames) || line.bareWindowFrames <= 0) {
                line.error = "--bare-window needs a positive count, not '" + shown(value) + "'";
            }
            ++i;
        } else if (arg == "--invert-pitch") {
            line.invertPitch = true;
        } else if (arg == "--log" && hasValue) {
            line.logPath = std::string(value);
            ++i;
        } else if (arg == "--no-assists") {
            line.noAssists = true;
        } else if (arg == "--print-scene-at-exit") {
            line.printSceneAtExit = true;
        } else if (arg == "--prefs" && hasValue) {
            line.prefsPath = std::string(value);
            ++i;
        } else if (arg == "--scene" && hasValue) {
            line.scene = std::string(value);
            ++i;
        } else if (arg == "--ad-mode" && hasValue) {
            if (!parseNumber(value, line.adMode)) {
                line.error = "--ad-mode needs a whole number, not '" + shown(value) + "'";
            } else if (line.adMode != 0 && line.adMode != 1) {
                line.error = "--ad-mode needs 0 (ad features off) or 1, not '" + shown(value) + "'";
            }
            ++i;
        } else if (arg == "--level" && hasValue) {
            if (!parseNumber(value, line.level) || line.level < 1 || line.level > 20) {
                line.error = "--level needs a level from 1 to 20, not '" + shown(value) + "'";
            }
            ++i;
        } else if (arg == "--click" && hasValue) {
            Click click;
            if (!parseClick(value, click)) {
                line.error =
                    "--click needs X,Y@SECONDS in 1280x720 pixels, not '" + shown(value) + "'";
            }
            // Pushed even when parsing failed, which is harmless because the error ends the loop
            // and skips checkTogether. Clicks and drags share this list in the order given, not
            // sorted by time.
            line.clicks.push_back(click);
            ++i;
        } else if (arg == "--drag" && hasValue) {
            Click drag;
            if (!parseDrag(value, drag)) {
                line.error =
                    "--drag needs X,Y>X2,Y2@SECONDS in 1280x720 pixels, not '" + shown(value) + "'";
            }
            line.clicks.push_back(drag);
            ++i;
        } else if (arg == "--hold" && hasValue) {
            Hold hold;
            if (!parseHold(value, hold)) {
                line.error = "--hold needs KEY@FROM-TO in seconds, not '" + shown(value) + "'";
            }
            line.holds.push_back(hold);
            ++i;
        } else if (arg == "--size" && hasValue) {
            if (!parseSize(value, line.windowSize)) {
                line.error =
                    "--size needs WIDTHxHEIGHT from 64x64 to 8192x8192, not '" + shown(value) + "'";
            }
            ++i;
        } else {
            // An option that needs a value but comes last also lands here, because its branch asks
            // for hasValue.
            line.error = "unknown option or missing value: " + shown(arg);
        }
    }
    if (line.error.empty()) {
        checkTogether(line);
    }
    return line;
}

// Returns a string literal, so the caller must not free it. Ranges such as 1..20 and 0 to 3600 are
// plain text here and need changing together with the checks in parse.
const char* CommandLine::usage() {
    return "Usage: windsock [options]\n"
           "Plays Windsock in a window. Arrows or W/S pitch, A/D roll, Q/E yaw, Space brakes,\n"
           "Shift/Ctrl or +/- throttle, P or Esc pause, C cockpit view, F2 autopilot, F11\n"
           "fullscreen; a game controller works too (sticks, triggers, Start).\n"
           "  --prefs PATH        preference store file (default: the user's data directory)\n"
           "  --ad-mode 0|1       ad mode, 0 turns ad features off (default 1)\n"
           "  --scene NAME        first scene: Splash, Mainmenu, LevelsMenu, level1, GamePlay\n"
           "  --level N           go straight into level N (1..20)\n"
           "  --invert-pitch      push forward to climb\n"
           "  --no-assists        fly with every assist off, whatever the settings say\n"
           "  --log FILE|-        the game's log lines to FILE, or - for the terminal\n"
           "                      (default: ~/.local/state/windsock/windsock.log)\n"
           "  --screenshot FILE   run --after seconds at a fixed 1/60 s frame time, save the\n"
           "                      frame as a PNG, then quit\n"
           "  --after SECONDS     when to take the screenshot (default 1)\n"
           "  --click X,Y@S       click at that point of the 1280x720 layout once the game has\n"
           "                      run S seconds (repeatable; for tests and screenshots)\n"
           "  --drag X,Y>X2,Y2@S  drag the pointer from one point to another (repeatable)\n"
           "  --hold KEY@A-B      hold a key (SDL's name: Down, S, Left Shift) from A to B s\n"
           "  --print-scene-at-exit  print the name of the scene shown last\n"
           "  --bench-frames N    time N frames of the scene and N bare clear-and-swap frames\n"
           "                      (uncapped: vsync off, no sleep), print medians and 95th\n"
           "                      percentiles of both, the render scale it settled on and\n"
           "                      the peak memory beside a bare window's, then quit\n"
           "  --render-scale S    draw the 3D scene at auto, 100, 75 or 50 percent of the\n"
           "                      window's resolution (default: the player's setting, Auto)\n"
           "  --bare-window N     open the window, clear and swap N frames, print the peak\n"
           "                      memory (the floor of --bench-frames)\n"
           "  --size WxH          window size (default 1280x720)\n"
           "  --msaa N            multisampling samples, 0 for none (default 4, none on a\n"
           "                      software renderer such as llvmpipe)\n"
           "  --fullscreen        start fullscreen (F11 toggles)\n"
           "Times are seconds of game time, 0 to 3600; points are in the 1280x720 layout.\n"
           "Each option that takes a value is given at most once (--click, --drag and\n"
           "--hold may repeat).\n"
           "  --version           print the version\n"
           "  --help              print this help\n"
           "Needs a display. Without one, run the game headless with windsock-sim, or give it a\n"
           "virtual display: xvfb-run -a windsock --screenshot shot.png\n";
}

}  // namespace ws::desktop
