#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "presentation/Typetext.h"
#include "support/Stage.h"

namespace ws {
namespace {

using stage::kStep;

// A briefing label with its start button, as the level's instruction panel has them.
struct Briefing {
    explicit Briefing(std::string text, float letterPause) {
        stage::open(s, [&](Scene& scene) {
            button = &scene.create("playbtninstrct");
            SceneObject& o = scene.create("briefing");
            label = &o.add<Label>(text);
            typer = &o.add<Typetext>();
            typer->letterPause = letterPause;
            typer->StartBtn = button;
            briefing = &o;
        });
    }
    void frames(int n) { s.runFrames(n, kStep); }

    GameSession s{stage::options()};
    SceneObject* briefing = nullptr;
    SceneObject* button = nullptr;
    Label* label = nullptr;
    Typetext* typer = nullptr;
};

// What shows after a given frame; frame 1 is the one whose start-up step begins the typing.
struct Seen {
    int frame;
    const char* text;
    bool button;
    int interstitials;
};

struct TypingCase {
    const char* name;
    const char* text;
    float letterPause;
    std::vector<Seen> seen;
};

TEST(Typetext, TypesOneUnitPerFramePlusPauseThenRevealsTheButtonAndAsksForAnAd) {
    // At eighth-second frames a pause of 0.25 s makes a cycle of three frames per unit.
    const TypingCase cases[] = {
        {"empty text shows the button at once",
         "",
         0.25f,
         {{1, "", true, 0}, {8, "", true, 0}, {9, "", true, 1}, {40, "", true, 1}}},
        {"one unit",
         "x",
         0.25f,
         {{1, "x", false, 0},
          {3, "x", false, 0},
          {4, "x", true, 0},
          {11, "x", true, 0},
          {12, "x", true, 1}}},
        {"no pause still takes a frame per unit",
         "ab",
         0.0f,
         {{1, "a", false, 0},
          {2, "ab", false, 0},
          {3, "ab", true, 0},
          {10, "ab", true, 0},
          {11, "ab", true, 1}}},
        {"pause between units",
         "abc",
         0.25f,
         {{1, "a", false, 0},
          {3, "a", false, 0},
          {4, "ab", false, 0},
          {6, "ab", false, 0},
          {7, "abc", false, 0},
          {9, "abc", false, 0},
          {10, "abc", true, 0},
          {17, "abc", true, 0},
          {18, "abc", true, 1}}},
        {"a character of the basic plane beyond ASCII is one unit",
         "é中",
         0.0f,
         {{1, "é", false, 0}, {2, "é中", false, 0}, {3, "é中", true, 0}}},
        {"a character beyond the basic plane takes two units and shows at the second",
         "a😀b",
         0.0f,
         {{1, "a", false, 0},
          {2, "a", false, 0},
          {3, "a😀", false, 0},
          {4, "a😀b", false, 0},
          {5, "a😀b", true, 0}}},
        {"markup is typed like any text", "<b>", 0.0f, {{1, "<", false, 0}, {3, "<b>", false, 0}}},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Briefing b(c.text, c.letterPause);
        // Until the first frame the scene shows what it was built with.
        EXPECT_EQ(b.label->text, c.text);
        EXPECT_TRUE(b.button->activeSelf());
        int at = 0;
        for (const Seen& seen : c.seen) {
            b.frames(seen.frame - at);
            at = seen.frame;
            SCOPED_TRACE(seen.frame);
            EXPECT_EQ(b.label->text, seen.text);
            EXPECT_EQ(b.button->activeSelf(), seen.button);
            EXPECT_EQ(stage::interstitials(b.s), seen.interstitials);
        }
    }
}

TEST(Typetext, TextWrittenIntoTheLabelMeanwhileStaysInFrontOfTheRest) {
    Briefing b("ab😀c", 0.0f);
    b.frames(1);
    ASSERT_EQ(b.label->text, "a");
    b.label->text = std::string("[note]");
    b.frames(2);
    // The high half of the emoji is held back, so nothing shows between the halves.
    EXPECT_EQ(b.label->text, "[note]b");
    b.label->text = std::string("X");
    b.frames(1);
    EXPECT_EQ(b.label->text, "X😀");
    b.frames(1);
    EXPECT_EQ(b.label->text, "X😀c");
    b.frames(1);
    EXPECT_TRUE(b.button->activeSelf());
}

TEST(Typetext, TimeScaleZeroHoldsThePausesAndTheInterstitialWait) {
    Briefing b("ab", 0.25f);
    b.frames(1);
    b.s.engine().clock().setTimeScale(0.0f);
    b.frames(30);
    EXPECT_EQ(b.label->text, "a");
    b.s.engine().clock().setTimeScale(1.0f);
    // The one-frame wait went by under the freeze; the 0.25 s pause is two frames.
    b.frames(1);
    EXPECT_EQ(b.label->text, "a");
    b.frames(1);
    EXPECT_EQ(b.label->text, "ab");
    b.frames(3);
    ASSERT_TRUE(b.button->activeSelf());
    b.s.engine().clock().setTimeScale(0.0f);
    b.frames(40);
    EXPECT_EQ(stage::interstitials(b.s), 0);
    b.s.engine().clock().setTimeScale(1.0f);
    b.frames(7);
    EXPECT_EQ(stage::interstitials(b.s), 0);
    b.frames(1);
    EXPECT_EQ(stage::interstitials(b.s), 1);
}

TEST(Typetext, DeactivationEndsTheTypingForGood) {
    struct Case {
        const char* name;
        int framesBefore;
        const char* text;
        bool button;
    };
    // "ab" with no pause: the button shows at frame 3, the interstitial comes at frame 11.
    const Case cases[] = {
        {"while typing", 1, "a", false},
        {"while waiting to ask for the interstitial", 5, "ab", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Briefing b("ab", 0.0f);
        b.frames(c.framesBefore);
        b.briefing->setActive(false);
        b.frames(20);
        b.briefing->setActive(true);
        b.frames(40);
        EXPECT_EQ(b.label->text, c.text);
        EXPECT_EQ(b.button->activeSelf(), c.button);
        EXPECT_EQ(stage::interstitials(b.s), 0);
    }
}

}  // namespace
}  // namespace ws
