#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "shared/LevelNumber.h"

namespace ws {

// The level-select screen's controller. It shows which levels are open by hiding their lock
// overlays, remembers the level the player picked for the level scene, and opens one more level
// when the player watches a rewarded video. The saved unlock count decides what is open.
class Levelsslection : public Behaviour<Levelsslection> {
  public:
    static constexpr std::string_view kClassName = "Levelsslection";
    // One overlay for every level but the first.
    static constexpr int kLockCount = levels::kCount - 1;

    // The level-select controller loaded last; stale once its scene is gone.
    static Ref<Levelsslection> instance;
    static Levelsslection* Instance() { return instance.get(); }
    // The level picked last in this run, 1..20; 0 until the first pick.
    static int LevelSelected;

    SceneObject* loadinglevelsscren = nullptr;
    SceneObject* UnlockBtn = nullptr;

  private:
    // Entry i covers the button of level i + 2.
    std::vector<SceneObject*> LockedeBtn;

  public:
    void awake() override;
    void start() override;

    // Button handlers.
    void ButtonClick(std::string btnname);
    void UnlockLevel_ByAd();
    void bckbtnlvl();

    static void reflect(Reflect<Levelsslection>& r);

  private:
    void UnlockLevelEvent();
};

}  // namespace ws
