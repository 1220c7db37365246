#pragma once

namespace ws {

class SceneCatalogue;

// Registers every scene of the game in the catalogue.
void addGameScenes(SceneCatalogue& catalogue);

}  // namespace ws
