/*
 * Puts the picked level's briefing on the instruction panel and has it typed out. The selected
 * level number is read once while the scene is built, turned into a text from a fixed table, and
 * set on a label that also carries the Typetext component. A later change of the selection does
 * not reach a label that is already built.
 */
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
    "ahead on the island: land on it before the clock runs out.",
    "Level 2. Jog right over the bay and land heading east, across the crosswind runway.",
    "Level 3. Sweep north-east over the lake, under the bridge, and land heading north.",
    "Level 4. Dusk. Turn left round to the west over the estuary and land heading west.",
    "Level 5. The grand tour: a wide right-hand circuit south to the island runway.",
    "Level 6. Night. Circle left over the city and land heading south. Stay above the rooftops.",
    "Level 7. Follow the S-bend up the coast under the cliffs and land heading north.",
    "Level 8. Dusk. The heavy aircraft's first trip: an S-bend east to the crosswind runway.",
    "Level 9. Dusk. A dog-leg east over the harbour and under its bridge, landing north.",
    "Level 10. Dawn. A full loop round the airfield to the island runway, landing west.",
    "Level 11. Dawn. Up the valley, round the ridge at its head and back down to land south.",
    "Level 12. Night. A wide right-hand turn in the heavy aircraft. Balloons ride over the line.",
    "Level 13. Weave over the city, under the river bridge, past the ridge, land heading north.",
    "Level 14. Dusk. Out east and back west through a crowded valley. Land heading west.",
    "Level 15. Dusk. A long left-hand turn to the south, out to the island runway.",
    "Level 16. Dawn. Slalom up the river and under the old bridge, landing north.",
    "Level 17. Night. Hook east through the hills and down the valley to land heading east.",
    "Level 18. Night. Jog right, sweep left round the bay and south to the island runway.",
    "Level 19. Dawn. A long snake east over water and city to the crosswind runway.",
    "Level 20. Dusk. The final exam: snake west under the causeway bridge to the island.",
};

// Stands in for any level number outside the table, as when no level has been picked yet.
constexpr std::string_view kUnpickedBriefing =
    "Take off, follow the prompts and land before the time runs out.";

// The range check comes first because indexing a std::array does not check bounds. Entries follow
// level order from kFirst, so with kFirst at 1, level 6 reads entry 5, the one that begins "Level
// 6. Night."; a reordered table would brief the wrong flight.
std::string briefingOf(int level) {
    if (level < levels::kFirst || level > levels::kLast) {
        return std::string(kUnpickedBriefing);
    }
    return std::string(kBriefings[static_cast<std::size_t>(level - levels::kFirst)]);
}

}  // namespace

// Both objects must exist before this call: the panel becomes the label's parent, and the Typetext
// is given the play button's address.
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
