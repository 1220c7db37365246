/*
 * Finds the UI element that a tap lands on and hands it the tap. Both hitTest() and tap() yield
 * nullptr while the scene takes no taps.
 */
#include "engine/ui/TapRouter.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiElement.h"

namespace ws {

bool TapRouter::takesTaps(const Scene& scene) {
    return !scene.engine().loadPending() && !scene.tapsHeld();
}

UiElement* TapRouter::hitTest(const Scene& scene, glm::vec2 point) {
    UiElement* best = nullptr;
    if (!takesTaps(scene)) {
        return best;
    }
    scene.forEach([&](SceneObject& o) {
        if (!o.activeInHierarchy()) {
            return;
        }
        for (const auto& c : o.components()) {
            auto* element = dynamic_cast<UiElement*>(c.get());
            // The >= lets a later element win a tie: with orders 5, 5 and 3 visited in turn, the
            // second 5 replaces the first and the 3 is passed over.
            if (element && element->isActiveAndEnabled() && element->catchesTaps &&
                element->contains(point) && (!best || element->drawOrder >= best->drawOrder)) {
                best = element;
            }
        }
    });
    return best;
}

UiElement* TapRouter::tap(const Scene& scene, glm::vec2 point) {
    UiElement* hit = hitTest(scene, point);
    if (hit) {
        hit->tap(point);
    }
    return hit;
}

}  // namespace ws
