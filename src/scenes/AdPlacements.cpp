/*
 * Attaches ad components to panels and screens built elsewhere, and builds the daily gift offer
 * with its game centre layer. The three functions share no state and can be called separately.
 */
#include "ads/ADGGType.h"
#include "ads/InsShow.h"
#include "ads/RizeScript.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "scenes/Placements.h"
#include "scenes/UiKit.h"

namespace ws {

namespace {
using namespace uikit;

// The fail panel freezes game time as it opens; a short real-time pause lets the player see
// what happened before the ad covers it.
constexpr float kFailAdDelay = 0.5f;
}  // namespace

// Only the fail panel waits before its ad, and only the complete panel asks for a banner refresh.
void placeLevelPanelAds(SceneObject& failPanel, SceneObject& completePanel) {
    InsShow& fail = failPanel.add<InsShow>();
    fail.ShowOnEnable = true;
    fail.IsDelay = true;
    fail.DelayTime = kFailAdDelay;

    InsShow& complete = completePanel.add<InsShow>();
    complete.ShowOnEnable = true;
    complete.RefreshBanner = true;
}

void placeLevelSelectAds(Scene& scene, SceneObject& screen, SceneObject& unlockButton) {
    screen.add<InsShow>().RefreshBanner = true;

    auto* button = unlockButton.get<Button>();
    // For a button at x 100 and 200 wide the badge starts at 240 and ends at 310, overhanging the
    // right edge by 10. Without a Button it falls back to the origin.
    const glm::vec2 corner =
        button ? button->position + glm::vec2(button->size.x - 60.0f, -18.0f) : glm::vec2(0.0f);
    Panel& badge = panelWithLabel(scene, "videobadge", &unlockButton,
                                  {corner.x, corner.y, 70.0f, 30.0f}, "AD", kHud + 2);
    badge.color = {0.8f, 0.1f, 0.1f, 1.0f};
    // The badge overlaps the unlock button, so it must let taps through.
    badge.catchesTaps = false;
    badge.object().add<ADGGType>();
}

void placeGameCentre(Scene& scene) {
    RizeScript& rize = scene.create("RizeScript").add<RizeScript>();

    Panel& layer =
        panelWithLabel(scene, "gamecenterLayer", nullptr, {390.0f, 180.0f, 500.0f, 320.0f},
                       "Enter the game centre for today's gift", kDialog, false);
    modalSheet(scene, layer.object(), kDialog - 1);
    // Child rectangles use the layer's own coordinate space, not offsets from it: 490 to 790 is
    // centred within the layer's 390 to 890.
    button(scene, "open", &layer.object(), {490.0f, 400.0f, 300.0f, 60.0f}, "Open game centre",
           kDialog + 2, rize, &RizeScript::open);
    toggleButton(scene, "closegamecenterLayer", &layer.object(), {830.0f, 190.0f, 50.0f, 50.0f},
                 "X", kDialog + 2, layer.object(), false);

    Button& offer = button(scene, "btn1", nullptr, {1060.0f, 20.0f, 200.0f, 60.0f}, "Daily gift",
                           kHud, rize, &RizeScript::clickbtn);
    // A badge riding on the offer, so it goes whenever the offer goes.
    Button& gift = button(scene, "btn2", &offer.object(), {1230.0f, 10.0f, 40.0f, 30.0f}, "!",
                          kHud + 1, rize, &RizeScript::clickbtn);
    gift.color = {0.8f, 0.1f, 0.1f, 1.0f};

    // The buttons need rize as their handler's target, so it is created first and given its
    // pointers to them last.
    rize.gamecenterLayer = &layer.object();
    rize.btn1 = &offer.object();
    rize.btn2 = &gift.object();
}

}  // namespace ws
