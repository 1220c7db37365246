#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

namespace ws {

class Gamemanagermain;
class PreferenceStore;

// What a player has earned on each level, kept beside the unlock count under the project's own
// keys: the most stars of any completion (one for completing it, one more when every ring was
// flown, one more when the time left was above the level's par) and the shortest time a
// completion took. It rides on the level controller's object and writes once, the moment the
// level-complete panel comes up; the unlock count and its rule are not its business.
class LevelRecord : public Behaviour<LevelRecord> {
  public:
    static constexpr std::string_view kClassName = "LevelRecord";
    static constexpr std::string_view kPrefix = "windsock.progress.";
    // Par: the share of the countdown still left at the landing that earns the third star.
    static constexpr float kParShare = 0.2f;

    struct Earned {
        int stars = 0;              // 0: never completed
        std::optional<float> best;  // seconds the fastest completion took
    };
    // What this completion earned, and whether it beat what was stored.
    struct Completion {
        int stars = 0;
        float seconds = 0.0f;
        bool ringsFlown = false;
        bool underPar = false;
        bool newBest = false;
        float best = 0.0f;  // the best time kept after this completion
    };
    // A time as a player reads it: "1:41.8".
    static std::string timeText(float seconds);

    static std::string starsKey(int level);
    static std::string bestKey(int level);
    static Earned read(PreferenceStore& prefs, int level);
    // Seconds of the level's countdown that must be left at the landing for the third star.
    static float par(int level);

    Gamemanagermain* gm = nullptr;

    void update() override;

    // The last completion of this level scene, once there is one.
    const std::optional<Completion>& completion() const { return completion_; }

  private:
    void record();

    std::optional<Completion> completion_;
};

}  // namespace ws
