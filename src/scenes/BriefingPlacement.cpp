#include <array>
#include <string>

#include "engine/core/Scene.h"
#include "presentation/Typetext.h"
#include "progress/Levelsslection.h"
#include "scenes/Placements.h"
#include "scenes/UiKit.h"
#include "shared/LevelNumber.h"

namespace ws {

namespace {

constexpr float kLetterPause = 0.02f;

// What the instruction panel tells the pilot before each level.
constexpr std::array<std::string_view, levels::kCount> kBriefings{
    "Level 1. Throttle up, lift off and fly straight out over the lake. The runway lies dead "
    "ahead: land on it before the clock runs out.",
    "Level 2. A gentle jog to the right over the bay, then straight in to land.",
    "Level 3. Sweep north-east over the lake and land heading north. Mind the hills.",
    "Level 4. Turn left round to the west over the estuary and land heading west.",
    "Level 5. The grand tour: a wide right-hand circuit back south past the airfield.",
    "Level 6. Circle left over the city and land heading south. Stay above the rooftops.",
    "Level 7. Follow the S-bend up the coast and land heading north.",
    "Level 8. Your first trip in the heavy aircraft: an S-bend swinging east. It climbs slowly.",
    "Level 9. A dog-leg east over the harbour in the heavy aircraft, landing north.",
    "Level 10. A full loop round the airfield in the heavy aircraft, landing west.",
    "Level 11. A dog-leg west over the harbour, landing north. Keep clear of the cranes.",
    "Level 12. A wide right-hand turn in the heavy aircraft. Balloons ride over the line.",
    "Level 13. Weave west and back east over the city, then land heading north.",
    "Level 14. Out east and back west through a crowded valley. Land heading west.",
    "Level 15. A long left-hand turn to the south while the ground rises under you.",
    "Level 16. Slalom up the river between towers and balloons, landing north.",
    "Level 17. Hook round to the east through the hills and land heading east.",
    "Level 18. The mirror of the hook: round to the west through the hills.",
    "Level 19. A long snake east over water and city. Watch your altitude.",
    "Level 20. The final exam: snake west under the balloons through the lowest corridor.",
};

constexpr std::string_view kUnpickedBriefing =
    "Take off, follow the prompts and land before the time runs out.";

std::string briefingOf(int level) {
    if (level < levels::kFirst || level > levels::kLast) {
        return std::string(kUnpickedBriefing);
    }
    return std::string(kBriefings[static_cast<std::size_t>(level - levels::kFirst)]);
}

}  // namespace

void placeBriefing(Scene& scene, SceneObject& panel, SceneObject& playButton) {
    using namespace uikit;
    // The level is picked before this scene loads, so its text is known as the scene is built.
    Label& text = label(scene, "briefing", &panel, {370.0f, 160.0f, 540.0f, 150.0f},
                        briefingOf(Levelsslection::LevelSelected), kPanel + 2);
    text.fontSize = 20.0f;
    Typetext& typer = text.object().add<Typetext>();
    typer.letterPause = kLetterPause;
    typer.StartBtn = &playButton;
}

}  // namespace ws
