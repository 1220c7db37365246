#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <array>
#include "engine/core/Ref.h"

#include "frontend/controls/ControlHints.h"
#include "frontend/ui/CourseMap.h"
#include "frontend/ui/FlightInstruments.h"
#include "frontend/ui/UiInput.h"
#include "frontend/ui/UiList.h"
#include "presentation/LevelRecord.h"
#include "presentation/hud/HudReadout.h"
#include "shared/LevelNumber.h"

namespace ws {
class Engine;
class Gamemanagermain;
class Scene;
class SceneObject;
class SimulatedAdHost;
class UiElement;
}  // namespace ws

namespace ws::frontend {

/// The game's UI as the window shows it: the scene's panels, labels, buttons and scroll bars in
/// draw order, prompt panels as banners, then what the ad host has on screen (a rewarded video
/// with its countdown and close button, an interstitial, a banner strip, the store's game-centre
/// page with its sign-in) and the last toast for a couple of seconds. Clicks go back through the
/// scene's TapRouter, so whatever covers a button (a lock overlay, a dialog) takes the tap; drags
/// set the dragged scroll bar's value. Clicks on an ad overlay never reach the game, except the
/// video's close button, which closes it early.
///
/// In a level it adds the flight instruments and, when asked or on the pause panel, the course
/// map; prompts are stacked in one column at the top left, newest first, and neither prompts nor
/// instruments show while a panel (briefing, pause, quit, failed, complete) is up. The failed
/// panel says why the level was lost, and an unlock says which level it opened.
///
/// While the level controller holds the failed panel back for a crash (its failedPanelHeld),
/// nothing of the panel or the flight shows and no tap reaches the scene.
class SceneUi {
  public:
    static constexpr float kToastSeconds = 2.0f;
    static constexpr float kUnlockSeconds = 4.0f;

    /// `adHost` is the desktop session's, which outlives this translation of its scenes.
    explicit SceneUi(SimulatedAdHost& adHost) : adHost_(adHost) {}

    /// Refills `ui` from the engine's current scene and ad host.
    void build(Engine& engine, UiList& ui);
    /// Whether the course map shows during flight (it always shows on the pause panel).
    void setMapShown(bool shown) { mapShown_ = shown; }
    bool mapShown() const { return mapShown_; }
    /// The instruments as shown last, for tests and the sound.
    const HudReadout& hud() const { return hud_; }
    /// Whether the flight instruments were in the list built last (a level in flight, no panel).
    bool instrumentsShown() const { return instrumentsShown_; }
    /// Whether the level's pause panel was up in the list built last.
    bool pausePanelShown() const { return pauseShown_; }
    /// The scene element behind an item of the list built last, or null for the window's own.
    const UiElement* elementOf(int itemId) const;
    /// Whether the list built last kept the level's failed panel back while a crash plays.
    bool failedPanelHeld() const { return failedHeld_; }
    /// What the prompts and the briefing's card name for the hands, for the device in use.
    /// `names` must outlive the scene UI.
    void setHints(const PlayerSettings& settings, const KeyNames& names,
                  ControlHints::Device device);
    /// Applies what the overlay reported for the list built last.
    void apply(Engine& engine, const UiInput& input);

    /// An ad (a video, an interstitial, the game centre) covers the screen: the game beneath
    /// takes no click and no key.
    bool adModal(Engine& engine) const;

  private:
    struct Ordered {
        const UiElement* element;
        int drawOrder;
        std::size_t sequence;
    };

    /// Where a prompt shows, and whether prompts show at all this frame.
    struct PromptSlot {
        const SceneObject* prompt;
        std::size_t seenAt;
        std::size_t sequence;
        int slot;
    };

    void addScene(Engine& engine, const Gamemanagermain* gm, UiList& ui);
    void placePrompts(bool hidden);
    /// Reference rect of `e` this frame: prompts and what they hold go to their slot.
    bool promptRect(const UiElement& e, glm::vec2& position, glm::vec2& size) const;
    void addFlight(Engine& engine, const Gamemanagermain* gm, UiList& ui);
    void addHint(const UiElement& e, UiList& ui);
    /// Under a level-select tile: the stars earned and the best time.
    void addTileRecord(const UiElement& e, int level, UiList& ui);
    /// On the level-complete panel: what this landing earned, and the best.
    void addCompletion(const Gamemanagermain& gm, UiList& ui);
    void addStars(glm::vec2 corner, float size, int earned, glm::vec2 anchor, UiList& ui);
    void addControlsCard(const Gamemanagermain& gm, UiList& ui);
    void addUnlock(Engine& engine, UiList& ui);
    void addAdHost(UiList& ui);
    void addGameCentre(UiList& ui);
    void addToast(Engine& engine, UiList& ui);
    /// The splash's look as a title card: its panel clear over the picture, the name large.
    void asTitle(std::size_t index, UiList& ui);
    /// The next item of the list, reusing the one already there (and its string's memory).
    UiItem& next(UiList& ui);
    // One of the window's own items (ad overlays, toasts), laid out in the reference layout.
    UiItem& windowItem(UiList& ui, UiKind kind, int id, glm::vec2 position, glm::vec2 size,
                       float fontSize);

    SimulatedAdHost& adHost_;
    ControlHints hints_;
    /// The stored stars and best times, read again every so often while the menus show.
    std::array<LevelRecord::Earned, levels::kCount> records_{};
    std::size_t recordsReadAt_ = 0;
    bool recordsRead_ = false;
    std::string tileText_[levels::kCount];
    std::string completionText_[2];
    PlayerSettings hintSettings_;
    // The front end's key names, which outlive the host frame this scene UI belongs to.
    const KeyNames* hintNames_ = nullptr;
    ControlHints::Device hintDevice_ = ControlHints::Device::Keyboard;
    float hintSpeed_ = -1.0f;
    std::vector<Ordered> order_;
    std::vector<PromptSlot> prompts_;
    std::size_t frames_ = 0;
    const Scene* lastScene_ = nullptr;  // only compared, never followed
    bool promptsHidden_ = false;
    bool mapShown_ = false;
    bool pauseShown_ = false;
    bool instrumentsShown_ = false;
    bool failedHeld_ = false;
    /// Real time the failed panel came up, negative while it is down.
    HudReadout hud_;
    FlightInstruments instruments_;
    CourseMap map_;
    int unlockedSeen_ = -1;
    double unlockUntil_ = -1.0;
    std::string unlockText_;
    /// The scene element behind item id i + 1 of the last list.
    std::vector<Ref<UiElement>> elements_;
    std::size_t used_ = 0;
    int gameCentreSeen_ = 0;
    bool gameCentreOpen_ = false;
    int toastsSeen_ = 0;
    double toastUntil_ = -1.0;
    std::string toastText_;
    char countdown_[48] = {};
};

}  // namespace ws::frontend
