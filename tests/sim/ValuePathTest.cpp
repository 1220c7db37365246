/*
 * Checks how the dotted value paths of the script language are read. ScriptLexer::split makes
 * words of the text, ValuePath::parse takes as many as the path needs and moves the position past
 * them, and the tests compare the resulting kind, object, component and member. Malformed paths
 * must throw a LineError whose message contains the given fragment.
 */
#include "sim/script/ValuePath.h"

#include <gtest/gtest.h>

#include "sim/script/ScriptError.h"
#include "sim/script/ScriptLexer.h"

namespace ws::sim {
namespace {

// parse advances the position it is given, so starting from 0 its end value is the number of words
// used.
ValuePath parsed(std::string_view text, std::size_t* consumed = nullptr) {
    const auto words = ScriptLexer::split(text);
    std::size_t pos = 0;
    ValuePath p = ValuePath::parse(words, pos);
    if (consumed) {
        *consumed = pos;
    }
    return p;
}

TEST(SimValuePath, ReadsEveryShapeOfPath) {
    struct Case {
        const char* text;
        PathKind kind;
        const char* object;
        const char* component;
        const char* member;
    };
    // Outside reserved first words such as sound and hud, the shape decides the kind. With two
    // parts, active, visible or position makes the first part an object; another second part makes
    // the first a component. Three parts are object, component and field, with enabled as a kind
    // of its own. Quotes keep "v1.2" whole and make "scene" an object instead of the keyword.
    // After pref. the rest is one key, so pref.a.b has member a.b.
    const Case cases[] = {
        {"scene", PathKind::Scene, "", "", ""},
        {"screen_awake", PathKind::ScreenAwake, "", "", ""},
        {"time.game", PathKind::GameTime, "", "", ""},
        {"pref.Unlocked", PathKind::Pref, "", "", "Unlocked"},
        {"pref.a.b", PathKind::Pref, "", "", "a.b"},
        {"levelfailpanel.active", PathKind::ObjectActive, "levelfailpanel", "", ""},
        {"\"7\".visible", PathKind::ObjectVisible, "7", "", ""},
        {"\"v1.2\".position", PathKind::ObjectPosition, "v1.2", "", ""},
        {"\"scene\".active", PathKind::ObjectActive, "scene", "", ""},
        {"levelfailpanel/onRestart.active", PathKind::ObjectActive, "levelfailpanel/onRestart", "",
         ""},
        {"Gamemanagermain.timermain", PathKind::ComponentField, "", "Gamemanagermain", "timermain"},
        {"Levelsslection.LevelSelected", PathKind::ComponentField, "", "Levelsslection",
         "LevelSelected"},
        {"planeone.Aircraft.enabled", PathKind::ObjectComponentEnabled, "planeone", "Aircraft",
         "enabled"},
        {"Gamemanagermain.Gamemanagermain.isadshow", PathKind::ObjectComponentField,
         "Gamemanagermain", "Gamemanagermain", "isadshow"},
        {"throttle", PathKind::Throttle, "", "", ""},
        {"throttle.enabled", PathKind::ThrottleEnabled, "", "", ""},
        {"sound.airportnew.plays", PathKind::SoundPlays, "airportnew", "", ""},
        {"sound.airportnew.clip", PathKind::SoundClip, "airportnew", "", ""},
        {"ads.toast", PathKind::AdsToast, "", "", ""},
        {"log.last", PathKind::LogLast, "", "", ""},
        {"hud.airspeed", PathKind::Hud, "", "", "airspeed"},
        {"hud.next.bearing", PathKind::Hud, "", "", "next.bearing"},
        {"log.count \"Low Altitude stay\"", PathKind::LogCount, "", "", "Low Altitude stay"},
    };
    for (const Case& c : cases) {
        const ValuePath p = parsed(c.text);
        EXPECT_EQ(p.kind, c.kind) << c.text;
        EXPECT_EQ(p.object, c.object) << c.text;
        EXPECT_EQ(p.component, c.component) << c.text;
        EXPECT_EQ(p.member, c.member) << c.text;
    }
    std::size_t consumed = 0;
    // The text splits into four words, of which the path takes log.count and its quoted line,
    // leaving == and 1 to the caller. source keeps the quotes, unlike member.
    EXPECT_EQ(parsed("log.count \"x\" == 1", &consumed).source, "log.count \"x\"");
    EXPECT_EQ(consumed, 2u);
}

TEST(SimValuePath, NamesWhatIsWrongWithABadPath) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A reserved first word is not retried as a component: scene.name is an error, not a field of
    // scene. hud.next fails although hud.next.bearing is valid, as a prefix is not enough, and
    // a.b.c.d exceeds the three-part form.
    const Case cases[] = {
        {"scenes", "a single word must be one of"},
        {"scene.name", "scene has no parts"},
        {"time.wall", "time.game or time.real"},
        {"pref", "pref.KEY"},
        {"ads.popups", "ads. followed by one of videos"},
        {"sound.airportnew", "sound.OBJECT.plays"},
        {"sound.airportnew.volume", "sound.OBJECT.plays"},
        {"throttle.value", "throttle or throttle.enabled"},
        {"log.first", "log.last or log.count"},
        {"hud", "hud. followed by one of airspeed"},
        {"hud.speed", "hud. followed by one of airspeed"},
        {"hud.next", "hud. followed by one of airspeed"},
        {"log.count", "log.count needs the line"},
        {"a..active", "empty name between dots"},
        {"a.b.c.d", "too many parts"},
    };
    for (const Case& c : cases) {
        try {
            parsed(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const LineError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.text << " gave " << e.what();
        }
    }
}

}  // namespace
}  // namespace ws::sim
