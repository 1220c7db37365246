#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "UiInput.h"
#include "UiList.h"
#include "engine/core/Ref.h"

namespace ws {
class Engine;
class SceneObject;
class SimulatedAdHost;
class UiElement;
}  // namespace ws

namespace ws::desktop {

/// The game's UI as the window shows it: the scene's panels, labels, buttons and scroll bars in
/// draw order, prompt panels as banners, then what the ad host has on screen (a rewarded video
/// with its countdown and close button, an interstitial, a banner strip, the store's game-centre
/// page with its sign-in) and the last toast for a couple of seconds. Clicks go back through the
/// scene's TapRouter, so whatever covers a button (a lock overlay, a dialog) takes the tap; drags
/// set the dragged scroll bar's value. Clicks on an ad overlay never reach the game, except the
/// video's close button, which closes it early.
class SceneUi {
  public:
    static constexpr float kToastSeconds = 2.0f;

    /// `adHost` is the desktop session's, which outlives this translation of its scenes.
    explicit SceneUi(SimulatedAdHost& adHost) : adHost_(adHost) {}

    /// Refills `ui` from the engine's current scene and ad host.
    void build(Engine& engine, UiList& ui);
    /// Applies what the overlay reported for the list built last.
    void apply(Engine& engine, const UiInput& input);

  private:
    struct Ordered {
        const UiElement* element;
        int drawOrder;
        std::size_t sequence;
    };

    /// A prompt placed this frame, with how far it was moved down to clear earlier ones.
    struct Stacked {
        const SceneObject* prompt;
        float shift;
        float left, top, width, height;
    };

    void addScene(Engine& engine, UiList& ui);
    float promptShift(const UiElement& e);
    void addAdHost(UiList& ui);
    void addGameCentre(UiList& ui);
    void addToast(Engine& engine, UiList& ui);
    /// The next item of the list, reusing the one already there (and its string's memory).
    UiItem& next(UiList& ui);
    // One of the window's own items (ad overlays, toasts), laid out in the reference layout.
    UiItem& windowItem(UiList& ui, UiKind kind, int id, glm::vec2 position, glm::vec2 size,
                       float fontSize);
    bool adModal(Engine& engine) const;

    SimulatedAdHost& adHost_;
    std::vector<Ordered> order_;
    std::vector<Stacked> stacked_;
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

}  // namespace ws::desktop
