/*
 * Each enable schedules, by its registered name, the handler that deactivates the object when the
 * ad mode is 0.
 */
#include "ads/ADGGType.h"

#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace ws {

void ADGGType::onEnable() {
    invoke("iv", kCheckDelay);
}

void ADGGType::iv() {
    if (engine().ads().adMode() == 0) {
        object().setActive(false);
    }
}

void ADGGType::reflect(Reflect<ADGGType>& r) {
    r.handler("iv", &ADGGType::iv);
}

}  // namespace ws
