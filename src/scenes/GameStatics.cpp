/*
 * Puts the picked level back to 0 and drops both shared controller references.
 */
#include "scenes/GameStatics.h"

#include "flow/Gamemanagermain.h"
#include "progress/Levelsslection.h"

namespace ws {

void GameStatics::reset() {
    Levelsslection::LevelSelected = 0;
    Levelsslection::instance.reset();
    Gamemanagermain::instance.reset();
}

}  // namespace ws
