#include "flow/levelbaseobjects.h"

#include "engine/core/SceneObject.h"
#include "engine/flight/ThrottleInput.h"
#include "engine/ui/ScrollBar.h"
#include "flow/Gamemanagermain.h"
#include "levels/LevelTable.h"
#include "progress/Levelsslection.h"

namespace ws {

void levelbaseobjects::start() {
    const int level = Levelsslection::LevelSelected;
    const LevelRow* r = levels::picked(level);
    // Opened without a pick, the scene is played as it was authored.
    if (r == nullptr) {
        return;
    }
    Gamemanagermain& controller = *Gamemanagermain::Instance();
    controller.timermain = r->seconds;
    const bool pairOne = r->pair == AircraftPair::One;
    controller.planeone->setActive(pairOne);
    controller.camraone->setActive(pairOne);
    controller.camratwo->setActive(!pairOne);
    controller.planetwo->setActive(!pairOne);
    for (int n = levels::kFirst; n <= levels::kLast; ++n) {
        controller.levelGroup(n)->setActive(n == level);
    }
}

void levelbaseobjects::update() {
    // A lost aircraft should not keep its engine running behind the fail panel.
    if (!gm->levelfailpanel->activeSelf()) {
        return;
    }
    ScrollBar* bar = scroll->object().get<ScrollBar>();
    if (bar->value() > 0.0f) {
        scroll->setEnabled(false);
        bar->setValue(0.0f);
    }
}

void levelbaseobjects::reflect(Reflect<levelbaseobjects>& r) {
    r.field("scroll", &levelbaseobjects::scroll).field("gm", &levelbaseobjects::gm);
}

}  // namespace ws
