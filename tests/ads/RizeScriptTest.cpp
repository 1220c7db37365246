/*
 * Checks the daily game-centre reward: when the offer button is shown, what an entry report does,
 * and what survives a change of scene. Corner sets the device date and the stored reward day,
 * builds the menu corner and runs a frame so that RizeScript has made its choice. The tests then
 * click the buttons, have the simulated host report an entry and run a frame to deliver it. The
 * day lives in the preferences, which outlast the scene.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "ads/RizeScript.h"
#include "engine/core/DeviceLog.h"
#include "engine/ui/Button.h"
#include "shared/PrefKeys.h"
#include "support/Stage.h"

namespace ws {
namespace {

using namespace std::chrono;

// The main menu's game-centre corner: the offer button, a second button, the panel with its
// "open" button, and a scene to leave to.
struct Corner {
    Corner(year_month_day today, std::optional<int> rewardedDay, bool btn1Shown = true,
           bool btn2Shown = true, int adMode = 1)
        : s(stage::options(adMode)) {
        // The date and the stored day must be in place before the scene opens, since start-up
        // compares them to decide on btn1.
        s.engine().device().setDate(today);
        if (rewardedDay) {
            s.engine().prefs().setInt(prefkeys::kGameCentreDay, *rewardedDay);
        }
        s.engine().catalogue().add("other", [](Scene& scene) { scene.create("nothing"); });
        // The flags are captured by copy, so the builder stays usable after the constructor
        // returns, for a test that loads the scene a second time.
        stage::open(s, [=, this](Scene& scene) {
            layer = &scene.create("gamecenterLayer");
            layer->setActive(false);
            btn1 = &scene.create("btn1");
            btn1->setActive(btn1Shown);
            btn2 = &scene.create("btn2");
            btn2->setActive(btn2Shown);
            rize = &scene.create("RizeScript").add<RizeScript>();
            rize->gamecenterLayer = layer;
            rize->btn1 = btn1;
            rize->btn2 = btn2;
            clickbtn = &btn1->add<Button>();
            clickbtn->bind(*rize, "clickbtn");
            // A child of the layer, so the player sees this button only while the layer is shown.
            open = &scene.create("open", layer).add<Button>();
            open->bind(*rize, "open");
        });
        s.runFrames(1);
    }
    // The fallback of -1 can't be mistaken for a day of the month, so it tells a missing entry
    // from a stored one.
    int storedDay() { return s.engine().prefs().getInt(prefkeys::kGameCentreDay, -1); }
    std::size_t logged(std::string_view line) { return s.engine().log().count(line); }

    GameSession s;
    SceneObject* layer = nullptr;
    SceneObject* btn1 = nullptr;
    SceneObject* btn2 = nullptr;
    RizeScript* rize = nullptr;
    Button* clickbtn = nullptr;
    Button* open = nullptr;
};

// Only the day number matters to the stored value: an entry reported on this date stores 5.
constexpr year_month_day kMarch5{year{2026}, month{3}, day{5}};

TEST(RizeScript, OffersTheRewardOnlyOnADayNumberWithoutOne) {
    struct Case {
        const char* name;
        std::optional<int> rewardedDay;
        year_month_day today;
        bool btn2Shown;
        bool offered;
        const char* logLine;
    };
    // The month plays no part. A stored 5 withdraws the offer on 5 April as well as on 5 March,
    // while a stored 31 doesn't match 1 April, so the offer stands. With nothing stored, the log
    // shows day 0, which matches no date.
    const Case cases[] = {
        {"never", std::nullopt, kMarch5, true, true, "=======recourdday:0"},
        {"today", 5, kMarch5, true, false, "=======recourdday:5"},
        {"same day of an earlier month", 5, year_month_day{year{2026}, month{4}, day{5}}, false,
         false, "=======recourdday:5"},
        {"yesterday", 4, kMarch5, false, true, "=======recourdday:4"},
        {"the last of the month before", 31, year_month_day{year{2026}, month{4}, day{1}}, true,
         true, "=======recourdday:31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // btn1 starts the other way round, so start-up must set it; btn2 must keep its flag.
        Corner corner(c.today, c.rewardedDay, !c.offered, c.btn2Shown);
        EXPECT_EQ(corner.btn1->activeSelf(), c.offered);
        EXPECT_EQ(corner.btn2->activeSelf(), c.btn2Shown);
        EXPECT_FALSE(corner.layer->activeSelf());
        EXPECT_EQ(corner.logged(c.logLine), 1u);
    }
}

TEST(RizeScript, AnEntryHidesTheButtonsCongratulatesAndStoresTheDayOfTheReport) {
    for (int adMode : {0, 1}) {
        SCOPED_TRACE(adMode);
        // A stored 4 against the 5th puts the offer up, and the later checks can tell the old
        // value from a new one.
        Corner corner(kMarch5, 4, true, true, adMode);
        corner.clickbtn->click();
        EXPECT_TRUE(corner.layer->activeSelf());
        corner.open->click();
        EXPECT_EQ(corner.s.adHost().requests().gameCentre, 1);
        // Asking to enter grants nothing by itself: without a report, the button and the stored
        // day stay as they were.
        corner.s.runFrames(3);
        EXPECT_TRUE(corner.btn1->activeSelf());
        EXPECT_EQ(corner.storedDay(), 4);

        // The player gets in after midnight.
        corner.s.engine().device().setDate(year_month_day{year{2026}, month{3}, day{6}});
        // The click came on the 5th and the report comes on the 6th. Storing 6 shows that the date
        // is read when the report is handled.
        corner.s.adHost().reportGameCentreEntry();
        corner.s.runFrames(1);
        EXPECT_EQ(corner.logged(" == enter=="), 1u);
        EXPECT_FALSE(corner.btn1->activeSelf());
        EXPECT_FALSE(corner.btn2->activeSelf());
        EXPECT_TRUE(corner.layer->activeSelf());
        // Stops the test here if there is no toast, because back() on an empty list is undefined.
        ASSERT_FALSE(corner.s.adHost().toasts().empty());
        EXPECT_EQ(corner.s.adHost().toasts().back(), "恭喜获得奖励");
        EXPECT_EQ(corner.storedDay(), 6);
    }
}

TEST(RizeScript, AnEntryReportedAfterTheSceneIsGoneStillStoresTheDay) {
    // Nothing is stored beforehand, so the 5 found later can only come from the entry.
    Corner corner(kMarch5, std::nullopt);
    corner.open->click();
    // The callback is still pending when its scene goes, so it must do its work without the
    // buttons and the layer.
    corner.s.engine().loadScene("other", LoadMode::Blocking);
    corner.s.runFrames(2);
    ASSERT_EQ(corner.s.engine().sceneName(), "other");

    corner.s.adHost().reportGameCentreEntry();
    corner.s.runFrames(1);
    EXPECT_EQ(corner.logged(" == enter=="), 1u);
    EXPECT_EQ(corner.s.adHost().toasts().back(), "恭喜获得奖励");
    EXPECT_EQ(corner.storedDay(), 5);

    // Coming back the same day, the offer is gone.
    corner.s.engine().loadScene("test", LoadMode::Blocking);
    corner.s.runFrames(2);
    // btn1 is built shown in this corner, so finding it hidden means start-up read the stored 5
    // and withdrew the offer.
    EXPECT_FALSE(corner.s.engine().scene().find("btn1")->activeSelf());
}

}  // namespace
}  // namespace ws
