// The settings page on its own: what it lists for a front end, and how it takes a binding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/ui/SettingsPage.h"
#include "frontend/ui/UiList.h"
#include "frontend/ui/UiListWriter.h"
#include "support/TableKeyNames.h"

namespace ws::frontend {
namespace {

const test::TableKeyNames names;

// Capturing a binding: the next key (or button) is the new one, Escape keeps the old one, and a
// pad binding waits for a button whatever keys come.
struct CaptureCase {
    const char* name;
    const char* binding;  // an item the test clicks
    std::vector<KeyCode> keys;
    bool button;  // then presses the pad's B
    KeyCode brakeKey;
    PadButton brakeButton;
    bool changed;
};

class SettingsCaptureTest : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(SettingsCaptureTest, TakesTheNextKeyOrKeepsTheOld) {
    const CaptureCase& c = GetParam();
    SettingsPage page{PlayerSettings{}, names};
    ASSERT_TRUE(page.click(SettingsPage::itemId("settings")));
    ASSERT_TRUE(page.click(SettingsPage::itemId(c.binding)));
    EXPECT_TRUE(page.capturing());
    for (const KeyCode key : c.keys) {
        page.pressKey(key);
    }
    if (c.button) {
        page.pressButton(PadButton::B);
    }
    using Action = PlayerSettings::Action;
    SCOPED_TRACE(c.name);
    EXPECT_EQ(page.settings().key(Action::Brake), c.brakeKey);
    EXPECT_EQ(page.settings().button(Action::Brake), c.brakeButton);
    EXPECT_EQ(page.takeChange(), c.changed);
    EXPECT_FALSE(page.capturing());
}

INSTANTIATE_TEST_SUITE_P(
    Bindings, SettingsCaptureTest,
    ::testing::Values(
        CaptureCase{
            "key", "settings.key.brake", {KeyCode::Z}, false, KeyCode::Z, PadButton::A, true},
        CaptureCase{"escape keeps",
                    "settings.key.brake",
                    {KeyCode::Escape},
                    false,
                    KeyCode::Space,
                    PadButton::A,
                    false},
        CaptureCase{"first key only",
                    "settings.key.brake",
                    {KeyCode::Z, KeyCode::Q},
                    false,
                    KeyCode::Z,
                    PadButton::A,
                    true},
        CaptureCase{"pad ignores keys",
                    "settings.pad.brake",
                    {KeyCode::Z},
                    true,
                    KeyCode::Space,
                    PadButton::B,
                    true},
        CaptureCase{"pad escape keeps",
                    "settings.pad.brake",
                    {KeyCode::Escape},
                    true,
                    KeyCode::Space,
                    PadButton::A,
                    false}));

// Without a controller the page leaves out its dead zone and pad bindings; the rest stays.
TEST(SettingsPageTest, LeavesOutWhatTheFrontEndCannotHonour) {
    const auto texts = [](SettingsPage::Parts parts) {
        SettingsPage page(PlayerSettings{}, names, parts);
        page.click(SettingsPage::kOpen);
        UiList list;
        UiListWriter out(list);
        page.add(out);
        out.finish();
        std::string all;
        for (const UiItem& item : list.items) {
            all += item.text + "|";
        }
        return all;
    };
    const std::string desktopPage = texts({});
    const std::string webPage = texts({.keys = true, .controller = false, .antialiasing = false});
    for (const char* shown : {"Master volume", "Invert pitch", "Camera", "Left Shift"}) {
        EXPECT_NE(webPage.find(shown), std::string::npos) << shown;
        EXPECT_NE(desktopPage.find(shown), std::string::npos) << shown;
    }
    for (const char* hidden : {"Controller dead zone", "Controller|", "Anti-aliasing"}) {
        EXPECT_EQ(webPage.find(hidden), std::string::npos) << hidden;
        EXPECT_NE(desktopPage.find(hidden), std::string::npos) << hidden;
    }
}

}  // namespace
}  // namespace ws::frontend
