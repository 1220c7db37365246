/*
 * Plays small scenario scripts on scenes built here and checks the exit status and the output.
 * buildYard offers a trigger zone, buttons and a covering panel; buildPads offers names that
 * several objects share. play starts a new GameSession, runs the script through
 * ScenarioRunner::playText and hands back the status with both output streams joined. CountingZone
 * sits at the receiving end: taps, calls, keys and spawned objects change its fields, and scripts
 * read those back by their reflected names. The tables expect status 0 when nothing failed, 1
 * after a failed step and 2 for a script error.
 */
#include "sim/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "scenes/GameSession.h"
#include "sim/SimOptions.h"
#include "support/Play.h"

namespace ws::sim {
namespace {

// A trigger zone that counts what enters it, by tag, and remembers the key held on its frames.
class CountingZone : public Behaviour<CountingZone> {
  public:
    // Scripts reach the component by this name, as in "expect CountingZone.enters == 1"; changing
    // it breaks the scripts below.
    static constexpr std::string_view kClassName = "CountingZone";
    int enters = 0;
    int enemies = 0;
    int exits = 0;
    int spaceDowns = 0;
    std::string picked;
    void onTriggerEnter(Collider& other) override {
        ++enters;
        // An enemy counts in both totals, so enemies is never above enters.
        if (other.object().tag() == "enemy") {
            ++enemies;
        }
    }
    void onTriggerExit(Collider&) override { ++exits; }
    void update() override {
        // wentDown holds on the frame the key goes down, not while it is held: after one press and
        // one key down held for three frames, the script expects a count of 2.
        if (engine().keyboard().wentDown("space")) {
            ++spaceDowns;
        }
    }
    void ring() { object().engine().log().write("ring"); }
    void pick(std::string what) { picked = std::move(what); }
    // The strings here are what scripts may write after the class name. The order of the handlers
    // shows too: the message for an unknown handler is expected to list "ring, pick".
    static void reflect(Reflect<CountingZone>& r) {
        r.field("enters", &CountingZone::enters).field("enemies", &CountingZone::enemies);
        r.field("exits", &CountingZone::exits).field("spaceDowns", &CountingZone::spaceDowns);
        r.field("picked", &CountingZone::picked);
        r.handler("ring", &CountingZone::ring).handler("pick", &CountingZone::pick);
    }
};

// A small scene of our own, so the runner is tested apart from the game's scenes.
void buildYard(Scene& s) {
    SceneObject& zone = s.create("gate");
    zone.transform().setPosition({0.0f, 5.0f, 100.0f});
    zone.add<BoxCollider>().isTrigger = true;
    zone.get<BoxCollider>()->size = glm::vec3(10.0f);
    CountingZone& counter = zone.add<CountingZone>();
    SceneObject& hud = s.create("hud");
    Button& bell = s.create("bell", &hud).add<Button>();
    bell.position = {100, 100};
    bell.size = {80, 80};
    bell.bind(counter, "ring");
    Button& seven = s.create("7", &hud).add<Button>();
    seven.position = {300, 100};
    seven.size = {80, 80};
    seven.bind(counter, "pick", "7");
    // Same place and size as button 7 but with drawOrder 1, so the panel lies over the whole
    // button and takes its taps. The script then finds picked still empty and the block reported
    // as hud/lock7.
    Panel& lock = s.create("lock7", &hud).add<Panel>();
    lock.position = {300, 100};
    lock.size = {80, 80};
    lock.drawOrder = 1;
    // The dot and the blank in the name force scripts to quote it; bare, the blank would split the
    // word and the dot would part a name from a field.
    s.create("sign.v1 2").add<Label>("hello \"there\"");
    s.create("hidden").setActive(false);
}

// Like the level scene, copies of one zone in groups of which only one is active, and names
// that fit several objects either way.
void buildPads(Scene& s) {
    // The pads end up at x 0, 100 and 200, and only group two is active, so a plain "pad" must
    // resolve to the one at 100 5 0.
    const char* groups[] = {"one", "two", "three"};
    float x = 0.0f;
    for (const char* name : groups) {
        SceneObject& group = s.create(name);
        SceneObject& pad = s.create("pad", &group);
        pad.transform().setPosition({x, 5.0f, 0.0f});
        pad.add<BoxCollider>().isTrigger = true;
        pad.get<BoxCollider>()->size = glm::vec3(10.0f);
        pad.add<CountingZone>();
        group.setActive(std::string(name) == "two");
        x += 100.0f;
    }
    // Both ghosts sit under inactive groups, while solo is alone in its name: a name shared by
    // inactive objects stops the script, but a single inactive object is still found.
    s.create("ghost", s.find("one"));
    s.create("ghost", s.find("three"));
    s.create("solo", s.find("three"));
    // Both twins are active and carry a Panel, so the name twin and the class Panel are each
    // ambiguous.
    s.create("twin", &s.create("left")).add<Panel>();
    s.create("twin", &s.create("right")).add<Panel>();
}

struct Played {
    int status;
    std::string out;
};

Played play(const std::string& script, const char* scene = "yard") {
    GameSessionOptions options;
    GameSession session(options);
    // The scenes must be in the catalogue before start, which picks one by name.
    session.engine().catalogue().add("yard", buildYard);
    session.engine().catalogue().add("pads", buildPads);
    EXPECT_TRUE(session.start(scene));
    std::ostringstream out;
    std::ostringstream err;
    RunSettings settings;
    // This name heads the script's messages, hence "yard.scn:1:" and "pads.scn:1:" in the tables.
    settings.file = std::string(scene) + ".scn";
    const auto outcome = ScenarioRunner::playText(session, script, settings, out, err);
    // Joined so a case can look for its text without knowing which stream carried it.
    return {outcome.exitStatus, out.str() + err.str()};
}

// The level picked last is a static of the game, which other flights in this binary leave set.
class SimRunner : public play::Fresh {};

TEST_F(SimRunner, PlaysScriptsOnASessionOfItsOwn) {
    struct Case {
        const char* name;
        const char* script;
        int status;
        std::vector<const char*> output;
    };
    // A tap that lands adds nothing to the tally, one that cannot be done adds a failure, and a
    // blocked one is reported but leaves the status 0. A finished until adds a pass, so three
    // expects and one until make "4 passed"; there run 1 adds 60 frames, 30 to 90, and 90 / 60
    // gives the time.real of 1.5. A script error ends the play at once, so the expect after "call
    // CountingZone.ding" is not tallied.
    const Case cases[] = {
        {"a tap reaches the button",
         "tap bell\nexpect log.count \"ring\" == 1\nexpect log.last == ring",
         0,
         {"expectations: 2 passed, 0 failed"}},
        {"an overlay swallows a tap and says so",
         "tap \"7\"\nexpect CountingZone.picked == \"\"\nset pref x int 1\n",
         0,
         {"yard.scn:1: tap 7 blocked by \"hud/lock7\""}},
        {"a hidden or missing button fails",
         "tap hidden\ntap nothing",
         1,
         {"yard.scn:1: tap hidden: \"hidden\" is not visible",
          "yard.scn:2: tap nothing: no object \"nothing\"", "0 passed, 2 failed"}},
        {"quoted names with dots and blanks",
         "expect \"sign.v1 2\".text == \"hello \\\"there\\\"\"",
         0,
         {"1 passed"}},
        {"a handler with an argument",
         "call CountingZone.pick \"7 \"\nexpect gate.CountingZone.picked == \"7 \"",
         0,
         {"1 passed"}},
        {"a handler the class lacks is a script error",
         "call CountingZone.ding\nexpect scene == yard",
         2,
         {"yard.scn:1: error: CountingZone has no handler ding (it has ring, pick)",
          "0 passed, 0 failed"}},
        {"an argument a handler does not take",
         "call CountingZone.ring now",
         2,
         {"CountingZone.ring takes no argument"}},
        {"a component the scene lacks fails the call",
         "call Mainmenu.OnPlay",
         1,
         {"call Mainmenu.OnPlay: no Mainmenu in scene \"yard\""}},
        {"a probe placed in the zone is sensed at the next step and leaves when despawned",
         "spawn rock tag enemy at gate\nexpect gate.CountingZone.enters == 0\nframes 2\n"
         "expect CountingZone.enemies == 1\ndespawn rock\nframes 2\n"
         "expect CountingZone.exits == 1\nexpect rock.active == false",
         1,
         {"yard.scn:8: expected rock.active == false, got <no object \"rock\""}},
        {"a probe moved away leaves the zone",
         "spawn p tag Playertest at 0 5 100\nframes 2\nplace p away\nframes 2\n"
         "expect CountingZone.exits == 1\nplace p at gate\nframes 2\n"
         "expect CountingZone.enters == 2\nexpect p.position == 0 5 100",
         0,
         {"3 passed"}},
        {"placing at a missing zone is a script error",
         "spawn p tag x at 0 0 0\nplace p at nowhere",
         2,
         {"yard.scn:2: error: no zone \"nowhere\" in scene \"yard\""}},
        {"a spawned name must be new",
         "spawn gate tag x at 0 0 0",
         2,
         {"an object \"gate\" is already in scene"}},
        {"a key press lasts one frame",
         "key press space\nframes 3\nexpect CountingZone.spaceDowns == 1\nkey down space\n"
         "frames 3\nkey up space\nframes 1\nexpect CountingZone.spaceDowns == 2",
         0,
         {"2 passed"}},
        {"until runs just long enough",
         "until frame >= 30\nexpect frame == 30\nrun 1\nexpect frame == 90\n"
         "expect time.real == 1.5",
         0,
         {"4 passed"}},
        {"preferences and dates",
         "expect pref.Sound == absent\nset pref Sound string muted\nexpect pref.Sound == muted\n"
         "clear prefs\nexpect pref.Sound == absent",
         0,
         {"3 passed"}},
        {"statics read without a scene that holds them",
         "expect Levelsslection.LevelSelected == 0",
         0,
         {"1 passed"}},
        {"a field the class lacks fails with the reason",
         "expect CountingZone.nosuch == 1\nexpect gate.Label.text == x",
         1,
         {"got <CountingZone has no field nosuch>", "got <\"gate\" has no Label>"}},
        {"the throttle needs an aircraft",
         "throttle 0.5",
         2,
         {"yard.scn:1: error: no active aircraft in scene \"yard\""}},
        {"dump names components and fields",
         "dump gate",
         0,
         {"\"class\": \"CountingZone\"", "\"enters\": \"0\""}},
        {"parse errors stop the run before anything is played",
         "set pref x int 1\nbogus\n",
         2,
         {"yard.scn:2: error: unknown command \"bogus\""}},
    };
    for (const Case& c : cases) {
        // A new session for each case keeps the probes and counts of one script from reaching the
        // next.
        const Played r = play(c.script);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.out;
        for (const char* text : c.output) {
            // A substring is enough, so cases give just the telling part of a message; the full
            // output is printed on a miss.
            EXPECT_NE(r.out.find(text), std::string::npos)
                << c.name << ": no \"" << text << "\" in\n"
                << r.out;
        }
    }
}

TEST_F(SimRunner, NamesResolveToTheLiveInstanceAndAmbiguityStopsTheScript) {
    struct Case {
        const char* name;
        const char* script;
        int status;
        std::vector<const char*> output;
    };
    // An active object wins over inactive ones of its name, a path such as one/pad picks an exact
    // copy, and a lone object counts even when inactive. Where several are left with an equal
    // claim, the script ends with status 2 and the message lists their paths.
    const Case cases[] = {
        {"a zone name and its class reach the active copy",
         "spawn p tag x at pad\nframes 2\nexpect p.position == 100 5 0\n"
         "expect pad.position == 100 5 0\nexpect CountingZone.enters == 1\n"
         "expect two/pad.CountingZone.enters == 1\nplace p at CountingZone\n"
         "expect p.position == 100 5 0",
         0,
         {"5 passed, 0 failed"}},
        {"a parent/child path names an inactive copy",
         "expect one/pad.position == 0 5 0\nexpect one/pad.visible == false",
         0,
         {"2 passed"}},
        {"the only object of a name counts, active or not",
         "expect solo.visible == false",
         0,
         {"1 passed"}},
        {"several active objects of one name",
         "expect twin.active == true",
         2,
         {"pads.scn:1: error: \"twin\" names 2 active objects: left/twin right/twin"}},
        {"several objects of one name, none active",
         "place ghost at 0 0 0",
         2,
         {"pads.scn:1: error: \"ghost\" names 2 inactive objects: one/ghost three/ghost"}},
        {"a class carried by several active objects",
         "expect Panel.drawOrder == 0",
         2,
         {"pads.scn:1: error: \"Panel\" names 2 active carriers of Panel: left/twin right/twin"}},
    };
    for (const Case& c : cases) {
        const Played r = play(c.script, "pads");
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.out;
        for (const char* text : c.output) {
            EXPECT_NE(r.out.find(text), std::string::npos)
                << c.name << ": no \"" << text << "\" in\n"
                << r.out;
        }
    }
    // The rule is told where scripts' writers look.
    EXPECT_NE(SimOptions::helpText().find("or none is and several exist, the script stops"),
              std::string::npos);
}

}  // namespace
}  // namespace ws::sim
