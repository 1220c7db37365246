// The settings page's render scale: what the player sees on it, what a click picks, and what
// the store keeps.
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "frontend/controls/PlayerSettings.h"
#include "frontend/ui/SettingsPage.h"
#include "frontend/ui/UiList.h"
#include "frontend/ui/UiListWriter.h"
#include "support/TableKeyNames.h"

namespace ws::frontend {
namespace {

// The caption of the render scale's button as the open page draws it.
std::string shownScale(SettingsPage& page) {
    UiList list;
    UiListWriter out(list);
    page.add(out);
    out.finish();
    const int id = SettingsPage::itemId("settings.renderscale");
    for (const UiItem& item : list.items) {
        if (item.id == id) {
            return item.text;
        }
    }
    // A readable text rather than an empty one, so a failed comparison says that the row was
    // missing.
    return "(no render scale on the page)";
}

TEST(RenderScaleRow, ShowsTheScaleInUseAndStepsThroughTheChoices) {
    const test::TableKeyNames names;
    SettingsPage page(PlayerSettings{}, names, SettingsPage::Parts{});
    ASSERT_TRUE(page.click(SettingsPage::kOpen));
    page.showScaleInUse(54);
    EXPECT_EQ(shownScale(page), "Auto (54%)");
    const int id = SettingsPage::itemId("settings.renderscale");
    // Starting from the default Auto, each click moves one choice on: 100, 75, 50, then back to
    // Auto, which is held as 0 and still shows the 54 given above.
    const struct {
        const char* shown;
        int choice;
    } steps[] = {{"100%", 100}, {"75%", 75}, {"50%", 50}, {"Auto (54%)", 0}};
    for (const auto& step : steps) {
        page.click(id);
        EXPECT_TRUE(page.takeChange());
        EXPECT_EQ(page.settings().renderScale, step.choice);
        EXPECT_EQ(shownScale(page), step.shown);
    }
}

TEST(RenderScaleRow, TheStoreKeepsTheChoiceAndIgnoresWhatIsNotOne) {
    const test::TableKeyNames names;
    // Text that is not one of the choices loads as 0, which is Auto: "60" is a number but not on
    // offer, and it is not rounded to 50 or 75.
    const struct {
        const char* stored;
        int loaded;
    } rows[] = {{"75", 75}, {"50", 50}, {"100", 100}, {"auto", 0}, {"60", 0}, {"", 0}};
    for (const auto& row : rows) {
        // A new store for each row, so no value is left from the row before.
        MemoryPreferenceStore store;
        store.setString("windsock.settings.renderscale", row.stored);
        EXPECT_EQ(PlayerSettings::load(store, names).renderScale, row.loaded) << row.stored;
    }
    // The other direction: 50 is saved as the text "50" under the key the rows above used, and
    // loading it gives 50 again.
    MemoryPreferenceStore store;
    PlayerSettings settings;
    settings.renderScale = 50;
    settings.save(store, names);
    EXPECT_EQ(store.getString("windsock.settings.renderscale"), "50");
    EXPECT_EQ(PlayerSettings::load(store, names).renderScale, 50);
}

}  // namespace
}  // namespace ws::frontend
