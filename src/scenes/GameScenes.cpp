#include "scenes/GameScenes.h"

#include "engine/core/SceneCatalogue.h"

namespace ws {

void addGameScenes(SceneCatalogue& catalogue) {
    (void)catalogue;
}

}  // namespace ws
