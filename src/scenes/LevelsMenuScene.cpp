// The level-select scene "LevelsMenu":
//   "Levelsslection"      the screen's controller (Levelsslection)
//   "title"               the heading
//   "1" .. "20"           the level buttons, a 5 x 4 grid, each passing its number to ButtonClick
//   "lock2" .. "lock20"   lock overlays, each exactly over its level's button and drawn above it
//   "UnlockBtn"           opens one more level after a rewarded video (UnlockLevel_ByAd)
//   "bckbtnlvl"           back to "Mainmenu"
//   "loadinglevelsscren"  loading cover that hides itself (loadingEnable)
//   a banner as the screen opens (InsShow on "Levelsslection"); "videobadge" on "UnlockBtn"
//   hides itself when ads are off (ADGGType)
#include <string>
#include <vector>

#include "engine/core/Authoring.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "progress/Levelsslection.h"
#include "scenes/Placements.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"
#include "shared/LevelNumber.h"

namespace ws {

namespace {
constexpr int kColumns = 5;

uikit::Rect levelButtonRect(int level) {
    const int cell = level - levels::kFirst;
    return {190.0f + 190.0f * static_cast<float>(cell % kColumns),
            150.0f + 110.0f * static_cast<float>(cell / kColumns), 140.0f, 90.0f};
}
}  // namespace

void buildLevelsMenuScene(Scene& scene) {
    using namespace uikit;
    Levelsslection& select = scene.create("Levelsslection").add<Levelsslection>();
    label(scene, "title", nullptr, {440.0f, 40.0f, 400.0f, 60.0f}, "Choose a level", kHud);

    std::vector<SceneObject*> locks;
    for (int level = levels::kFirst; level <= levels::kLast; ++level) {
        const std::string number = std::to_string(level);
        const Rect rect = levelButtonRect(level);
        button(scene, number, nullptr, rect, number, kHud, select, &Levelsslection::ButtonClick,
               number);
        if (level > levels::kFirst) {
            // Above the button so the tap stops here while the level is locked; it shows the
            // level's number beside a padlock.
            Panel& lock = panelWithLabel(scene, "lock" + number, nullptr, rect, number, kHud + 5);
            locks.push_back(&lock.object());
        }
    }
    setField(select, "LockedeBtn", locks);

    select.UnlockBtn = &button(scene, "UnlockBtn", nullptr, {980.0f, 620.0f, 260.0f, 70.0f},
                               "Unlock a level", kHud, select, &Levelsslection::UnlockLevel_ByAd)
                            .object();
    button(scene, "bckbtnlvl", nullptr, {40.0f, 620.0f, 200.0f, 70.0f}, "Back", kHud, select,
           &Levelsslection::bckbtnlvl);
    placeLevelSelectAds(scene, select.object(), *select.UnlockBtn);
    select.loadinglevelsscren = &loadingCover(scene, "loadinglevelsscren");
}

}  // namespace ws
