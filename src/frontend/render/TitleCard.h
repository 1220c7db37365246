#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "frontend/render/CameraView.h"
#include "frontend/render/DrawList.h"

namespace ws::frontend {

/// What the splash shows behind the game's name: the aircraft parked on the home airfield's
/// runway in the menu's daylight and, beside the runway, a windsock that swings and fills with
/// gusts of wind. Only the picture: the splash scene's logic and timing are the game's. Positions
/// are in scene axes (SceneDrawing mirrors them on the way to the renderer).
class TitleCard {
  public:
    /// Where the aircraft stands and the way it faces (scene axes).
    static constexpr glm::vec3 kAircraftAt{5.0f, 1.25f, 40.0f};
    static constexpr float kAircraftHeadingDegrees = 0.0f;

    /// The aircraft's placement, for the aircraft model SceneDrawing draws.
    static glm::mat4 aircraftFrame(float groundHeight);
    /// The view of the card: low, in front of the aircraft, the windsock in the frame.
    static CameraView camera(float groundHeight);
    /// Adds the runway and the windsock as it hangs `seconds` into the splash (real time), on
    /// ground of that height.
    static void addProps(double seconds, float groundHeight, DrawList& draw);
};

}  // namespace ws::frontend
