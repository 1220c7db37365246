#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "frontend/controls/KeyCode.h"
#include "frontend/controls/KeyNames.h"
#include "frontend/controls/PadButton.h"
#include "frontend/controls/PlayerSettings.h"
#include "frontend/ui/UiInput.h"
#include "frontend/ui/UiListWriter.h"

namespace ws::frontend {

/// The settings page: a screen of its own over the main menu or the pause panel, opened by their
/// Settings button. It edits a PlayerSettings (volume, stick feel, text size, invert pitch,
/// camera, anti-aliasing, render scale, key and controller bindings); the window saves and applies
/// every change at once. A binding is changed by clicking it and pressing the new key or button
/// (Escape keeps the old one).
class SettingsPage {
  public:
    /// Ids of the page's items: kOpen is the Settings button, the rest sit above it.
    static constexpr int kOpen = 2'000'000;

    /// What a front end can honour: the page without a controller shows no dead zone or pad
    /// bindings, one that cannot rebind keys shows no key bindings.
    struct Parts {
        bool keys = true;
        bool controller = true;
        bool antialiasing = true;
    };

    /// `names` must outlive the page.
    SettingsPage(const PlayerSettings& settings, const KeyNames& names)
        : settings_(settings), names_(names) {}
    SettingsPage(const PlayerSettings& settings, const KeyNames& names, Parts parts)
        : settings_(settings), names_(names), parts_(parts) {}

    /// The id of the item a browser test names: "settings" (the Settings button),
    /// "settings.back", "settings.invertpitch", "settings.camera", "settings.renderscale",
    /// "settings.key.<action's store
    /// word>" (a key binding: "settings.key.brake"), "settings.pad.<word>" (a controller
    /// binding); -1 for any other name.
    static int itemId(std::string_view name);

    bool isOpen() const { return open_; }
    /// Waiting for the key or button of a binding.
    bool capturing() const { return capture_.has_value(); }
    const PlayerSettings& settings() const { return settings_; }
    /// True once after each change, for the window to save and apply it.
    bool takeChange() { return std::exchange(changed_, false); }

    /// The Settings button at `corner` (reference space), when the page is closed; on a panel,
    /// `anchor` is the panel's centre, so the button keeps its place on it at any window size.
    void addOpenButton(glm::vec2 corner, UiListWriter& out, glm::vec2 anchor = glm::vec2(-1.0f));
    /// The page, when open.
    void add(UiListWriter& out);
    /// Whether the click was one of the page's (or its button's); acts on it.
    bool click(int id);
    /// Takes the page's own clicks from what the overlay reported and copies the rest into
    /// `game`; while the page is open it covers the game, which then gets no clicks or drags.
    void route(const UiInput& input, UiInput& game);
    /// A key pressed (not repeated) while the page is open: the new key of a binding, or
    /// Escape to keep the old one.
    void pressKey(KeyCode code);
    /// A controller button pressed while the page is open.
    void pressButton(PadButton button);
    /// The render scale in use, in percent, which the page shows beside the player's choice.
    void showScaleInUse(int percent) { scaleInUse_ = percent; }

  private:
    enum class Row {
        Volume,
        Sensitivity,
        DeadZone,
        TextSize,
        Invert,
        Camera,
        Antialiasing,
        RenderScale,
        KeyRamp,
        LevelHold,
        SpeedTrim,
    };
    static constexpr int kRows = 11;
    // The assist each of the last rows switches.
    static std::optional<FlightAssists::Name> assistOf(Row row);
    struct Capture {
        PlayerSettings::Action action;
        bool controller;
    };

    void addKeyBindings(UiListWriter& out);
    void addOption(Row row, float y, UiListWriter& out);
    void addBinding(PlayerSettings::Action action, bool controller, float x, float y,
                    UiListWriter& out);
    void step(Row row, int direction);
    bool shown(Row row) const;

    PlayerSettings settings_;
    const KeyNames& names_;
    Parts parts_;
    bool open_ = false;
    bool changed_ = false;
    int scaleInUse_ = 100;
    std::optional<Capture> capture_;
    std::array<char, 64> buffer_{};
};

}  // namespace ws::frontend
