#pragma once

#include <string_view>

#include "presentation/hud/HudReadout.h"

namespace ws {

class Scene;

// Reads the instruments off the level scene: the flown aircraft's flight model, the picked
// level's course and waypoint markers, the landing zone's counter and what failed the level. It
// only looks; nothing in the game depends on it, so the window and the runner can ask at any time.
class FlightHud {
  public:
    // Airborne below this many m/s above the stall speed lights the stall warning.
    static constexpr float kStallMargin = 4.0f;
    // A target this close to the nose is ahead; this far round, behind.
    static constexpr float kAheadDegrees = 5.0f;
    static constexpr float kBehindDegrees = 135.0f;

    static HudReadout read(const Scene& scene);

    // Short words for the failed panel and the runner: "crashed", "ditched", "too low too long",
    // "time up", or "" when the level has not failed.
    static std::string_view failureText(HudReadout::Failure failure);
    // "ahead", "left", "right" or "behind".
    static std::string_view steerText(HudReadout::Steer steer);
    // Compass bearing of `to` seen from `from`, 0..360.
    static float bearing(const glm::vec3& from, const glm::vec3& to);
};

}  // namespace ws
