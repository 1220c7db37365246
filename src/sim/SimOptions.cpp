/*
 * Turns the argument list into a SimOptions and holds the text of --help. parse() walks the list
 * once from left to right and checks each value as it is met, so the first bad argument is the one
 * reported; checkCombinations() judges the finished set, whatever the order of the options.
 * Refusals are thrown as std::invalid_argument, with free text from the user passed through
 * shown(). A repeated option replaces its earlier value, but a second script is refused.
 */
#include "sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/EscapeControls.h"
#include "engine/core/Portability.h"
#include "sim/script/DateText.h"

namespace ws::sim {

namespace {

// An argument as it may appear in a message: control characters escaped, length bounded.
std::string shown(const std::string& text) {
    constexpr std::size_t kShown = 80;
    // Cut first and escaped after, so an escape is never split in half; the result can therefore
    // be longer than 80. A 200-byte argument shows its first 80 bytes and "...", one of exactly 80
    // bytes is shown whole.
    return escapeControls(text.size() > kShown ? text.substr(0, kShown) + "..." : text);
}

// Accepts the text only when the conversion uses it to the last character. For an int, "1.5"
// converts to 1 and stops at the dot, so the end pointer gives it away; a number too large for T
// is refused through ec. Callers still have to check the range, since negative numbers pass here.
template <class T>
T numberOf(const std::string& option, const std::string& text) {
    T v{};
    auto [ptr, ec] = port::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) {
        throw std::invalid_argument(option + ": \"" + shown(text) + "\" is not a number");
    }
    return v;
}

// Options that only mean something beside another one are refused without it, rather than
// silently doing nothing.
void checkCombinations(const SimOptions& o, bool haveScript) {
    if (!o.checkLevels) {
        if (o.checkReplays) {
            throw std::invalid_argument("--check-replays works only with --check-levels");
        }
        if (o.plotDirectory) {
            throw std::invalid_argument("--plot works only with --check-levels");
        }
    } else if (o.replayPath || o.recordPath || o.logPath || haveScript) {
        throw std::invalid_argument(
            "--check-levels flies the levels on its own; it takes no script, --replay, --record "
            "or --log");
    }
    // --log is not part of this test: a replay may write the device log. A replay beside
    // --check-levels has already been refused above.
    if (o.replayPath && (haveScript || o.recordPath)) {
        throw std::invalid_argument("--replay plays a recording; it takes no script or --record");
    }
}

}  // namespace

SimOptions SimOptions::parse(const std::vector<std::string>& args) {
    SimOptions o;
    // Kept apart from o.script because "-" is both the default and a valid argument. With
    // "--replay FILE -" the script field looks untouched, and only this flag tells that one was
    // given, so the pair is refused.
    bool haveScript = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Hands out the next argument and moves i onto it, so the loop's own ++i then steps past
        // it. For --dt 0.1 at index 0, i becomes 1 here and the loop goes on at 2. The argument is
        // taken whatever it looks like: "--log --quiet" names a log file "--quiet" and leaves
        // quiet off. The reference points into args, not to a copy.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw std::invalid_argument(a + " needs a value");
            }
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--quiet" || a == "-q") {
            o.quiet = true;
        } else if (a == "--prefs") {
            o.prefsPath = value();
        } else if (a == "--ad-mode") {
            const std::string& text = value();
            o.adMode = numberOf<int>(a, text);
            // The ad service knows two modes; any other would pass for "on" unnoticed.
            if (o.adMode != 0 && o.adMode != 1) {
                throw std::invalid_argument("--ad-mode must be 0 (ad features off) or 1, not \"" +
                                            shown(text) + "\"");
            }
        } else if (a == "--date") {
            const std::string& d = value();
            // An unset date means today, so a failed parse has to be caught right here; left
            // empty, a typo would quietly run with today's date.
            o.date = DateText::parse(d);
            if (!o.date) {
                throw std::invalid_argument("--date: \"" + shown(d) +
                                            "\" is not a date (YYYY-MM-DD)");
            }
        } else if (a == "--dt") {
            const std::string& text = value();
            o.frameSeconds = numberOf<double>(a, text);
            // Below the floor, "run 1" would take billions of frames.
            if (!(o.frameSeconds >= kMinFrameSeconds) || !(o.frameSeconds <= kMaxFrameSeconds)) {
                // The range tests are negated so that NaN, for which >= and <= are both false,
                // ends up here too; written as < and > they would let it through. The bounds
                // themselves are allowed: 0.0001 and 10 pass, 0 and 10.5 do not.
                throw std::invalid_argument(
                    "--dt must be above 0, from 0.0001 to 10 seconds, not \"" + shown(text) + "\"");
            }
        } else if (a == "--load-frames") {
            o.loadFrames = numberOf<int>(a, value());
            if (o.loadFrames < 0) {
                throw std::invalid_argument("--load-frames must not be negative");
            }
        } else if (a == "--scene") {
            o.scene = value();
            // In SimOptions an empty scene stands for the splash scene, so an empty name given
            // explicitly would otherwise pass for no --scene at all.
            if (o.scene.empty()) {
                throw std::invalid_argument("--scene needs a scene name");
            }
        } else if (a == "--log") {
            o.logPath = value();
        } else if (a == "--record") {
            o.recordPath = value();
        } else if (a == "--replay") {
            o.replayPath = value();
        } else if (a == "--check-levels") {
            o.checkLevels = true;
        } else if (a == "--check-replays") {
            o.checkReplays = true;
        } else if (a == "--plot") {
            o.plotDirectory = value();
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            // A lone "-" does not come here but falls through to the script branch, where it means
            // standard input. A script whose name starts with a dash has to be given with a
            // folder, such as ./-test.
            throw std::invalid_argument("unknown option " + shown(a) + " (see --help)");
        } else if (haveScript) {
            throw std::invalid_argument("more than one script given: " + shown(o.script) + " and " +
                                        shown(a));
        } else {
            o.script = a;
            haveScript = true;
        }
    }
    // Has to wait for the end of the loop: in "--plot DIR --check-levels", the option that makes
    // --plot valid comes after it.
    checkCombinations(o, haveScript);
    return o;
}

// The figures in this text are typed in by hand and tied to nothing: the --dt bounds and the
// defaults repeat SimOptions, the exit statuses repeat ScenarioRunner and the frame limit repeats
// the one FrameBound sets. A change to any of those needs the same change here.
std::string SimOptions::helpText() {
    // In a raw string backslashes and quotes reach the user as typed, so the escapes shown in the
    // script section need no doubling. A closing parenthesis followed directly by a double quote
    // would end the literal early, so the text must not contain that pair. Text starts right after
    // the opening parenthesis; a line break there would print as a blank first line.
    return R"(Usage: windsock-sim [options] [SCRIPT]

Plays Windsock without a window, driven by a script read from SCRIPT (standard
input when none or "-" is given), and checks what happened.

Options:
  --prefs PATH       preference store file, created when missing (default: a
                     fresh in-memory store)
  --ad-mode 0|1      ad mode of the ad service; 0 turns ad features off (default 1)
  --date YYYY-MM-DD  the device's local date (default: today)
  --dt SECONDS       real length of one frame, 0.0001 to 10 (default 1/60)
  --load-frames N    frames a background scene load takes (default 1)
  --scene NAME       start in this scene instead of the splash scene
  --log FILE         also write the device log to FILE (a script or --replay run)
  --quiet            print only failed expectations and the summary
  --record FILE      write the session's inputs and frame times to FILE
  --replay FILE      play a recorded session again instead of a script; exit
                     status 1 when it does not end in the recorded state
  --check-levels     fly every level with the autopilot and print a row per
                     level; exit status 1 unless each completes with 15 s to spare
                     and leaves no prompt on screen, nor does a take-off by hand
  --check-replays    with --check-levels: also replay each recorded flight
                     without the autopilot, which must end in the same state;
                     each row then ends with that state's hash
  --plot DIR         with --check-levels: one picture per flight, DIR/level01.svg...
  --help, --version

Exit status: 0 every expectation held, 1 one or more failed, 2 a script or
option error (the whole script is checked before anything runs), 3 a save
could not reach the --prefs store by the end of the run, even after retrying
(the log names each key; this wins over 1). A script may run at most 10000000
frames: runs, frames and the longest waits of its untils at --dt, counted
before it starts; its includes may come to at most 10000000 commands, 1000
scripts deep.

Script: one command per line; # starts a comment. Words are split on blanks;
"double quotes" make one word, with \" and \\ escapes.
  run SECONDS                     frames of --dt until SECONDS of real time pass
  frames N                        N frames
  until PATH OP VALUE [max S]     frames until it holds (default max 600 s)
  tap NAME                        tap the centre of a UI element of the scene
  call COMPONENT.HANDLER [ARG]    call a public handler
  key down|up|press KEY           hold, release, or hold for the next frame
  place OBJECT at ZONE            ZONE: an object, or a zone component class
  place OBJECT at X Y Z | away
  spawn NAME tag TAG at ZONE|X Y Z   a probe body with a small solid box
  despawn NAME
  throttle VALUE                  the active aircraft's throttle bar, 0..1
  stick PITCH ROLL YAW [keys]     the active aircraft's stick, each -1..1, held until
                                  changed (pitch 1 pulls the nose up, roll 1 banks right);
                                  keys: as keys give it, ramped in by the ramp assist
  assist NAME on|off | assist all on|off   the pilot's assists, all on at the start as
                                  on a fresh install: ramp (keys ramp the stick in and
                                  out), level (stick centred: wings level, climb or
                                  level flight held), trim (the speed flown is held)
  brake on|off                    the active aircraft's wheel brake
  ad video watched|closed|unavailable    outcome of the next rewarded videos
  ad video-seconds S | ad gamecentre enter
  set pref KEY int N | set pref KEY string TEXT | clear prefs
  set date YYYY-MM-DD
  expect PATH OP VALUE            check now; a failure is reported, the run goes on
  print PATH | dump [OBJECT]      print a value / the object tree as JSON
  autopilot on|off
  include FILE                    FILE's commands here; FILE is relative to this script
OP: == != < <= > >=. Numbers compare as numbers (== within 1e-4; "x y z"
vectors component by component), true/false as booleans, the rest as text.
VALUE is the rest of the line: expect planeone.position == 0 1.5 -20

Values (PATH):
  scene timescale volume screen_awake quit frame time.game time.real
  pref.KEY                        stored value, or absent
  OBJECT.active                   the object's own flag
  OBJECT.visible                  active in hierarchy
  OBJECT.text|value|intensity|color|offset|tiling|depth_mode|position
  OBJECT.COMPONENT.enabled  OBJECT.COMPONENT.FIELD  COMPONENT.FIELD
  throttle  throttle.enabled  sound.OBJECT.plays  sound.OBJECT.clip
  sound.output.volume             the volume the audio output plays at
  ads.videos|interstitials|banners|gamecentre|refused|toast
  log.last  log.count "TEXT"
  hud.airspeed|height|vspeed|heading|throttle|stall|flying  the instruments
  hud.next.target|waypoint|distance|bearing|turn|height|steer   the next waypoint, then
                                  the arrival runway: distance in m, bearing in degrees,
                                  height in m above the aircraft, steer ahead, left,
                                  right or behind
  hud.rotate  hud.rotate.now      the speed to pull back at; rolling at least that fast
  hud.waypoints.hit  hud.hold (landing-zone counter, 0..1)  hud.failure
An OBJECT, ZONE or COMPONENT name means the one instance active in hierarchy
(the level scene holds every level's zones; a name reaches the played level's
copy), or the only one when the scene holds just one. When several are active,
or none is and several exist, the script stops with exit status 2 and lists
their paths; a parent/child path then names one.
OBJECT may be a parent/child path. Quote a name that holds dots or blanks or
that is one of the leading words: "7".active, "Level Group".visible,
"v1.2".position, "scene".active. Dots inside quotes never split a path.
)";
}

}  // namespace ws::sim
