#pragma once

namespace ws {

class Gamemanagermain;
class Scene;

// Fills the level scene's placeholders: the two aircraft with their cameras, the throttle lever's
// link to the aircraft, the layout table that picks the level, and a course under each of the 20
// level groups. Call it once the controller's panels, prompts and groups exist.
void buildLevelLayout(Scene& scene, Gamemanagermain& gm);

// The parts of it, for scenes and tests that want only one.
void buildAircraftPairs(Scene& scene, Gamemanagermain& gm);
void buildLevelCourses(Scene& scene, Gamemanagermain& gm);

}  // namespace ws
