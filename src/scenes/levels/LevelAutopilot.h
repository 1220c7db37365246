#pragma once

namespace ws {

class Autopilot;
class Scene;

// Hands the running level to the autopilot: the aircraft the picked level is flown with gets an
// Autopilot with that level's course, working the throttle through the level's own lever as a
// player's hand would. The scenario runner, the desktop window and the level check all use it,
// so every one of them flies a level the same way.
class LevelAutopilot {
  public:
    // The autopilot now flying the level, or nullptr when `scene` is not a level scene with a
    // picked level. Calling it again re-engages the same autopilot from where the aircraft is.
    // The result belongs to the scene; use it at once.
    static Autopilot* engage(Scene& scene);
    // Gives the controls back; does nothing when no autopilot flies the level.
    static void disengage(Scene& scene);
};

}  // namespace ws
