/*
 * Lays out the settings page as UI items and turns clicks, key presses and pad buttons into
 * changes of settings_. Item ids carry the meaning of a click: add and its helpers give each
 * control an id made from its row or action, and click takes that id apart again. Clicks come in
 * through route, which keeps those in the page's id range and passes the others on only if the
 * page was closed. Rebinding takes two steps: a click on a binding sets capture_, then pressKey or
 * pressButton stores the input and ends the wait. Edits also set changed_.
 */
#include "frontend/ui/SettingsPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frontend/controls/KeyNames.h"

namespace ws::frontend {
namespace {

using Action = PlayerSettings::Action;

// Item ids: kOpen + 1 closes the page; options take kOptionBase + row * 4 + (0 less, 1 more,
// 2 toggle); key bindings kKeyBase + action, controller bindings kButtonBase + action.
constexpr int kBack = SettingsPage::kOpen + 1;
// Four ids per row: the eleven named rows take offsets 0 to 43 from here, well short of kKeyBase.
constexpr int kOptionBase = SettingsPage::kOpen + 100;
// The action's number is added to this base and to kButtonBase, so there must be fewer than 100
// actions or the two ranges would run into each other.
constexpr int kKeyBase = SettingsPage::kOpen + 200;
constexpr int kButtonBase = SettingsPage::kOpen + 300;
// Shared by items that do nothing when clicked. It still lies in the range route keeps for the
// page, and click matches it to no control.
constexpr int kStatic = SettingsPage::kOpen + 999;

// Centre of the 1280 by 720 layout that the cover panel fills.
constexpr glm::vec2 kAnchor{640.0f, 360.0f};
constexpr float kRowHeight = 34.0f;
constexpr glm::vec4 kButtonColour{0.85f, 0.55f, 0.15f, 1.0f};
constexpr glm::vec4 kButtonText{0.1f, 0.08f, 0.05f, 1.0f};

// Returns the new item so that the caller can set its text in the same statement.
UiItem& text(UiListWriter& out, glm::vec2 at, glm::vec2 size, float font,
             UiAlign align = UiAlign::Left) {
    UiItem& item = out.add(UiKind::Label, kStatic, at, size, font);
    item.align = align;
    item.anchor = kAnchor;
    return item;
}

// The caller may restyle the returned item, as the open button does with its font size and anchor.
UiItem& button(UiListWriter& out, int id, glm::vec2 at, glm::vec2 size, const char* caption) {
    UiItem& item = out.add(UiKind::Button, id, at, size, 20.0f);
    item.colour = kButtonColour;
    item.textColour = kButtonText;
    item.text = caption;
    item.cornerRadius = 6.0f;
    item.anchor = kAnchor;
    return item;
}

// An empty name would leave a blank button, so it is shown as "none".
std::string keyName(const KeyNames& names, KeyCode code) {
    std::string name = names.key(code);
    return name.empty() ? "none" : name;
}

// As printed on a pad, rather than the store's lower-case names ("a", "leftshoulder").
std::string buttonName(const KeyNames& names, PadButton b) {
    // Indexed by the PadButton value, so the entries must stay in the order of that enum.
    static constexpr const char* kPrinted[] = {
        "A",     "B",        "X",          "Y",           "Back",
        "Guide", "Start",    "Left stick", "Right stick", "LB",
        "RB",    "D-pad up", "D-pad down", "D-pad left",  "D-pad right"};
    const int index = static_cast<int>(b);
    // Values outside the table, negative ones included, fall through to the name from KeyNames.
    if (index >= 0 && index < static_cast<int>(std::size(kPrinted))) {
        return kPrinted[index];
    }
    std::string name = names.button(b);
    return name.empty() ? "none" : name;
}

}  // namespace

// Finds the id for a control's name, or -1 for an unknown name. Switch rows give their toggle id,
// the same one addOption puts on their button.
int SettingsPage::itemId(std::string_view name) {
    const auto toggle = [](Row row) { return kOptionBase + static_cast<int>(row) * 4 + 2; };
    if (name == "settings") {
        return kOpen;
    }
    if (name == "settings.back") {
        return kBack;
    }
    if (name == "settings.invertpitch") {
        return toggle(Row::Invert);
    }
    if (name == "settings.camera") {
        return toggle(Row::Camera);
    }
    if (name == "settings.renderscale") {
        return toggle(Row::RenderScale);
    }
    for (const Row row : {Row::KeyRamp, Row::LevelHold, Row::SpeedTrim}) {
        // The prefix is 16 characters long and is tested first, so substr never starts past the
        // end of a shorter name.
        if (name.starts_with("settings.assist.") &&
            name.substr(16) == FlightAssists::word(*assistOf(row))) {
            return toggle(row);
        }
    }
    // Both prefixes are 13 characters long, so one substr below serves either kind.
    const bool pad = name.starts_with("settings.pad.");
    if (pad || name.starts_with("settings.key.")) {
        for (int a = 0; a < PlayerSettings::kActions; ++a) {
            if (name.substr(13) == PlayerSettings::actionKey(static_cast<Action>(a))) {
                return (pad ? kButtonBase : kKeyBase) + a;
            }
        }
    }
    return -1;
}

void SettingsPage::addOpenButton(glm::vec2 corner, UiListWriter& out, glm::vec2 anchor) {
    if (open_) {
        return;
    }
    UiItem& b = button(out, kOpen, corner, {150.0f, 50.0f}, "Settings");
    b.fontSize = 24.0f;
    // A negative x in `anchor` means none was given; the button then uses its own centre, half of
    // 150 by 50 from its corner.
    b.anchor = anchor.x >= 0.0f ? anchor : corner + glm::vec2(75.0f, 25.0f);
}

void SettingsPage::add(UiListWriter& out) {
    if (!open_) {
        return;
    }
    // Opaque: the menu's own labels behind the page would otherwise ghost through its text.
    UiItem& cover = out.add(UiKind::Panel, kStatic, {0.0f, 0.0f}, {1280.0f, 720.0f});
    cover.colour = {0.06f, 0.08f, 0.12f, 1.0f};
    cover.cornerRadius = 0.0f;
    cover.interactive = false;
    text(out, {0.0f, 20.0f}, {1280.0f, 56.0f}, 40.0f, UiAlign::Centre).text = "Settings";

    int shownRows = 0;
    // shownRows moves on only for rows that show, so a hidden row leaves no gap. The third visible
    // row sits at 120 + 2 * 45 = 210. With all eleven the last one spans 570 to 614, just above
    // the Back button at 620; a twelfth would overlap it.
    for (int r = 0; r < kRows; ++r) {
        if (shown(static_cast<Row>(r))) {
            addOption(static_cast<Row>(r), 120.0f + 45.0f * static_cast<float>(shownRows++), out);
        }
    }
    button(out, kBack, {120.0f, 620.0f}, {220.0f, 60.0f}, "Back").fontSize = 26.0f;
    // The controller bindings are laid out by addKeyBindings too, so they need parts_.keys as well
    // as parts_.controller.
    if (parts_.keys) {
        addKeyBindings(out);
    }
}

void SettingsPage::addKeyBindings(UiListWriter& out) {
    text(out, {660.0f, 84.0f}, {520.0f, 28.0f}, 22.0f).text = "Keys (arrows always fly too)";
    for (int a = 0; a < PlayerSettings::kActions; ++a) {
        addBinding(static_cast<Action>(a), false, 660.0f,
                   114.0f + kRowHeight * static_cast<float>(a), out);
    }
    // Follows the number of actions, so a longer key list pushes the controller block down.
    const float padTop = 114.0f + kRowHeight * PlayerSettings::kActions + 8.0f;
    if (parts_.controller) {
        text(out, {660.0f, padTop}, {520.0f, 28.0f}, 22.0f).text = "Controller";
        // Two columns, filled row by row: i = 3 lands in the right column at x = 920, on the
        // second line.
        for (std::size_t i = 0; i < PlayerSettings::kButtonActions.size(); ++i) {
            addBinding(PlayerSettings::kButtonActions[i], true,
                       660.0f + 260.0f * static_cast<float>(i % 2),
                       padTop + 30.0f + kRowHeight * static_cast<float>(i / 2), out);
        }
    }
    // Added last, after the bindings it lies over.
    if (capture_) {
        // Both %s arguments are read as C strings, so the action names must end in a null
        // character.
        std::snprintf(buffer_.data(), buffer_.size(), "Press the %s for %s (Esc keeps it)",
                      capture_->controller ? "button" : "key",
                      PlayerSettings::actionName(capture_->action).data());
        UiItem& ask = out.add(UiKind::Banner, kStatic, {340.0f, 560.0f}, {600.0f, 48.0f}, 22.0f);
        ask.colour = {0.15f, 0.35f, 0.6f, 0.97f};
        ask.text = buffer_.data();
        ask.interactive = false;
        ask.anchor = kAnchor;
    }
}

// Adds one row: its name, then either a single button showing the state, or the value between a
// minus and a plus button. The switch only formats the value into buffer_, which both layouts then
// read.
void SettingsPage::addOption(Row row, float y, UiListWriter& out) {
    static constexpr const char* kNames[kRows] = {"Master volume",
                                                  "Stick sensitivity",
                                                  "Controller dead zone",
                                                  "Text size",
                                                  "Invert pitch",
                                                  "Camera",
                                                  "Anti-aliasing (next start)",
                                                  "Render scale",
                                                  "Keys ramp the stick",
                                                  "Auto-level and pitch hold",
                                                  "Speed trim"};
    text(out, {120.0f, y}, {300.0f, 44.0f}, 22.0f).text = kNames[static_cast<int>(row)];
    const int base = kOptionBase + static_cast<int>(row) * 4;
    const std::optional<FlightAssists::Name> assist = assistOf(row);
    const bool toggle = row == Row::Invert || row == Row::Camera || row == Row::Antialiasing ||
                        row == Row::RenderScale || assist;
    const PlayerSettings& s = settings_;
    switch (row) {
        case Row::Volume:
            // Rounded rather than cast, so a product just below a whole percent is not cut to the
            // number beneath it.
            std::snprintf(buffer_.data(), buffer_.size(), "%d%%",
                          static_cast<int>(std::lround(s.volume * 100.0f)));
            break;
        case Row::Sensitivity:
            std::snprintf(buffer_.data(), buffer_.size(), "%.1f",
                          static_cast<double>(s.sensitivity));
            break;
        case Row::DeadZone:
            std::snprintf(buffer_.data(), buffer_.size(), "%.2f", static_cast<double>(s.deadZone));
            break;
        case Row::TextSize:
            std::snprintf(buffer_.data(), buffer_.size(), "%d%%",
                          static_cast<int>(std::lround(s.uiScale * 100.0f)));
            break;
        case Row::Invert:
            std::snprintf(buffer_.data(), buffer_.size(), "%s", s.invertPitch ? "On" : "Off");
            break;
        case Row::Camera:
            std::snprintf(buffer_.data(), buffer_.size(), "%s", s.cockpit ? "Cockpit" : "Chase");
            break;
        case Row::Antialiasing:
            // An empty optional means Auto and has to be tested first, as there is no value to
            // read in it.
            std::snprintf(buffer_.data(), buffer_.size(), "%s",
                          !s.antialiasing   ? "Auto"
                          : *s.antialiasing ? "On"
                                            : "Off");
            break;
        case Row::RenderScale:
            // Zero stands for Auto; the percentage in use is then shown in brackets, "Auto (75%)"
            // when scaleInUse_ is 75.
            if (s.renderScale == 0) {
                std::snprintf(buffer_.data(), buffer_.size(), "Auto (%d%%)", scaleInUse_);
            } else {
                std::snprintf(buffer_.data(), buffer_.size(), "%d%%", s.renderScale);
            }
            break;
        case Row::KeyRamp:
        case Row::LevelHold:
        case Row::SpeedTrim:
            std::snprintf(buffer_.data(), buffer_.size(), "%s", s.assists[*assist] ? "On" : "Off");
            break;
    }
    // The offsets from `base` must match what click decodes: 2 for a toggle, 0 for less, 1 for
    // more.
    if (toggle) {
        button(out, base + 2, {430.0f, y + 2.0f}, {170.0f, 40.0f}, buffer_.data());
        return;
    }
    button(out, base, {430.0f, y + 2.0f}, {44.0f, 40.0f}, "-");
    text(out, {478.0f, y}, {78.0f, 44.0f}, 24.0f, UiAlign::Centre).text = buffer_.data();
    button(out, base + 1, {556.0f, y + 2.0f}, {44.0f, 40.0f}, "+");
}

void SettingsPage::addBinding(Action action, bool controller, float x, float y, UiListWriter& out) {
    const float width = controller ? 250.0f : 520.0f;
    text(out, {x, y}, {width * 0.55f, kRowHeight}, 20.0f).text =
        PlayerSettings::actionName(action).data();
    // Both parts must match, since the same action can be listed under the keys and under the
    // controller.
    const bool waiting =
        capture_ && capture_->action == action && capture_->controller == controller;
    const std::string bound = controller ? buttonName(names_, settings_.button(action))
                                         : keyName(names_, settings_.key(action));
    const int id = (controller ? kButtonBase : kKeyBase) + static_cast<int>(action);
    // The label takes 55% of the width and the button starts at 56%: for a key row of 520 that is
    // 286 for the label and a button 218.4 wide.
    UiItem& b = button(out, id, {x + width * 0.56f, y + 2.0f}, {width * 0.42f, kRowHeight - 4.0f},
                       waiting ? "..." : bound.c_str());
    b.pressed = waiting;
}

// Moves a setting one step. Numbers go by `direction` and stop at their limits; switches and
// cycles ignore it and go to their next state.
void SettingsPage::step(Row row, int direction) {
    PlayerSettings& s = settings_;
    const float d = static_cast<float>(direction);
    switch (row) {
        case Row::Volume:
            // Rounding to tenths keeps repeated steps from piling up float error and pulls odd
            // stored values onto the grid: 0.72 stepped up is 0.82, stored as 0.8.
            s.volume = std::clamp(std::round((s.volume + 0.1f * d) * 10.0f) / 10.0f, 0.0f, 1.0f);
            break;
        case Row::Sensitivity:
            s.sensitivity =
                std::clamp(std::round((s.sensitivity + 0.1f * d) * 10.0f) / 10.0f, 0.5f, 2.0f);
            break;
        case Row::DeadZone:
            // Steps of 0.02 are fiftieths, hence the factor 50. A step up from 0.5 gives 0.52 and
            // is clamped back to 0.5.
            s.deadZone =
                std::clamp(std::round((s.deadZone + 0.02f * d) * 50.0f) / 50.0f, 0.0f, 0.5f);
            break;
        case Row::TextSize:
            s.uiScale = std::clamp(std::round((s.uiScale + 0.1f * d) * 10.0f) / 10.0f, 0.8f, 1.5f);
            break;
        case Row::Invert:
            s.invertPitch = !s.invertPitch;
            break;
        case Row::Camera:
            s.cockpit = !s.cockpit;
            break;
        case Row::Antialiasing:
            // Auto, then off, then on, then auto again.
            s.antialiasing = !s.antialiasing    ? std::optional<bool>(false)
                             : !*s.antialiasing ? std::optional<bool>(true)
                                                : std::nullopt;
            break;
        case Row::KeyRamp:
        case Row::LevelHold:
        case Row::SpeedTrim:
            // assistOf has a value for these three rows, so it can be dereferenced here.
            s.assists[*assistOf(row)] = !s.assists[*assistOf(row)];
            break;
        case Row::RenderScale: {
            // Auto, 100%, 75%, 50%, then Auto again.
            const auto& scales = PlayerSettings::kRenderScales;
            const auto at = std::find(scales.begin(), scales.end(), s.renderScale);
            // A stored scale that is not in the list, such as 60, restarts at the front just as
            // the last entry does. The end test comes first because at + 1 is not valid there.
            s.renderScale =
                at == scales.end() || at + 1 == scales.end() ? scales.front() : *(at + 1);
            break;
        }
    }
    // Set even when a value was already at its limit and stayed the same.
    changed_ = true;
}

// Splits the input between the page and the game. The two arguments must be different objects,
// because `game` is emptied before `input` is read.
void SettingsPage::route(const UiInput& input, UiInput& game) {
    // Taken before any click is handled, so one batch is treated alike throughout: after a click
    // on Back, the remaining clicks and the drags of that batch are still kept from the game.
    const bool covered = open_;
    game.clicks.clear();
    game.drags.clear();
    for (const UiClick& click : input.clicks) {
        const bool pageItem = click.buttonId >= kOpen && click.buttonId < kOpen + 1000;
        if (pageItem) {
            this->click(click.buttonId);
        } else if (!covered) {
            game.clicks.push_back(click);
        }
    }
    if (!covered) {
        game.drags.assign(input.drags.begin(), input.drags.end());
    }
    game.pointerCaptured = input.pointerCaptured;
}

// Returns whether the page took the click. While closed it reacts to kOpen alone.
bool SettingsPage::click(int id) {
    if (id == kOpen) {
        open_ = true;
        return true;
    }
    if (!open_) {
        return false;
    }
    if (id == kBack) {
        open_ = false;
        // Without this a binding still waiting would take a key pressed after the page had closed.
        capture_.reset();
    } else if (id >= kOptionBase && id < kOptionBase + kRows * 4) {
        // Undoes the id built by addOption: offset 9 is row 2 with `which` 1, a step up. A
        // toggle's 2 also counts as a step up.
        const int row = (id - kOptionBase) / 4;
        const int which = (id - kOptionBase) % 4;
        step(static_cast<Row>(row), which == 0 ? -1 : 1);
    } else if (id >= kKeyBase && id < kKeyBase + PlayerSettings::kActions) {
        // Replaces a capture that is still waiting, so at most one binding waits at a time.
        capture_ = Capture{static_cast<Action>(id - kKeyBase), false};
    } else if (id >= kButtonBase && id < kButtonBase + PlayerSettings::kActions) {
        capture_ = Capture{static_cast<Action>(id - kButtonBase), true};
    }
    // While open the page owns every click, its own or not.
    return true;
}

// Gives the waiting binding its key. The same key on another action stays there too.
void SettingsPage::pressKey(KeyCode code) {
    if (!capture_) {
        return;
    }
    if (code != KeyCode::Escape && !capture_->controller) {
        settings_.keys[static_cast<std::size_t>(capture_->action)] = code;
        changed_ = true;
    }
    // Escape ends either kind of capture and leaves the binding as it was. Other keys do not end a
    // wait for a pad button.
    if (code == KeyCode::Escape || !capture_->controller) {
        capture_.reset();
    }
}

void SettingsPage::pressButton(PadButton button) {
    if (!capture_ || !capture_->controller) {
        return;
    }
    // settings_.buttons runs parallel to kButtonActions, so the slot is the action's place in that
    // list, not its own number. An action missing from the list stores nothing, yet the capture
    // still ends.
    for (std::size_t i = 0; i < PlayerSettings::kButtonActions.size(); ++i) {
        if (PlayerSettings::kButtonActions[i] == capture_->action) {
            settings_.buttons[i] = button;
            changed_ = true;
        }
    }
    capture_.reset();
}

// Links a row to its flight assist, and is empty for other rows. addOption also relies on this to
// tell which rows are switches.
std::optional<FlightAssists::Name> SettingsPage::assistOf(Row row) {
    switch (row) {
        case Row::KeyRamp:
            return FlightAssists::Name::KeyRamp;
        case Row::LevelHold:
            return FlightAssists::Name::LevelHold;
        case Row::SpeedTrim:
            return FlightAssists::Name::SpeedTrim;
        default:
            return std::nullopt;
    }
}

// Governs the layout alone: click still steps a hidden row if it is given that row's id.
bool SettingsPage::shown(Row row) const {
    switch (row) {
        case Row::DeadZone:
            return parts_.controller;
        case Row::Antialiasing:
            return parts_.antialiasing;
        default:
            return true;
    }
}

}  // namespace ws::frontend
