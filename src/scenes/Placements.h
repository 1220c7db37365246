#pragma once

namespace ws {

class Scene;
class SceneObject;

// Pieces the scene builders add on top of their menus and panels: the typed briefing, ad
// placements, the sound switch, the game-centre corner, the airfield's ambient dressing and the
// walking character. Each builder calls the ones its scene carries.

// A label that types the selected level's briefing inside `panel`, keeping `playButton` hidden
// until it is done.
void placeBriefing(Scene& scene, SceneObject& panel, SceneObject& playButton);
// Interstitials as the level's fail and complete panels open (and a banner on completion).
void placeLevelPanelAds(SceneObject& failPanel, SceneObject& completePanel);
// A banner as the level-select screen opens, and a video badge on the unlock button that hides
// itself when ads are off.
void placeLevelSelectAds(Scene& scene, SceneObject& screen, SceneObject& unlockButton);
// The sound switch: its holder at the scene's root (so it restores the saved choice as the scene
// opens), and its button with the two state captions under `parent` at (x, y).
void placeSoundSwitch(Scene& scene, SceneObject* parent, float x, float y, int drawOrder);
// The daily game-centre reward: offer button, gift badge and the game-centre panel.
void placeGameCentre(Scene& scene);
// Blinking runway lights, a scrolling lake and tiled ground and runway. With `ownCamera` the
// scene gets a camera of its own looking over them (the main menu has none).
void placeAirfieldDressing(Scene& scene, bool ownCamera);
// The two pairs of blinking lights at the runway's threshold, under `parent` (the root when null).
void placeRunwayLights(Scene& scene, SceneObject* parent);
// The keyboard-driven walker and a floor for it to stand on.
void placeWalker(Scene& scene);
// The home airfield to walk round: the runway with its blinking lights, hangars, a control
// tower and a windsock on its mast.
void placeFreeRoamAirfield(Scene& scene);

}  // namespace ws
