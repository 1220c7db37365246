/*
 * Hides its own object kCoverSeconds after start, through a delayed call to the handler name
 * reflect registers.
 */
#include "flow/loadingEnable.h"

#include "engine/core/SceneObject.h"

namespace ws {

void loadingEnable::start() {
    invoke("dispear", kCoverSeconds);
}

void loadingEnable::dispear() {
    object().setActive(false);
}

void loadingEnable::reflect(Reflect<loadingEnable>& r) {
    r.handler("dispear", &loadingEnable::dispear);
}

}  // namespace ws
