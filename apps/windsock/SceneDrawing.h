#pragma once

#include "DrawList.h"

namespace ws {
class Scene;
}

namespace ws::desktop {

/// Where the picture is taken from: the scene's own active camera (in a level, the chase camera
/// behind the aircraft) or a seat in the aircraft's cockpit.
enum class ViewMode { SceneCamera, Cockpit };

/// Translates the current scene into a DrawList every frame: meshes with their materials
/// (colour, pattern, texture offset and tiling), sprites as billboards, lights (with a glow that
/// follows their intensity), the helpful trigger zones as faint volumes, and the camera. Scene
/// objects die at every scene load, so nothing of the scene is kept between calls; the list is
/// refilled in place and allocates nothing once it has grown to the scene.
///
/// Scenes use +x right, +y up, +z forward; the renderer is right-handed, so the world is mirrored
/// in x on the way over, which keeps a right turn looking like one.
class SceneDrawing {
  public:
    /// Refills `draw` from `scene`. Scenes without a camera (the menus) get a fixed backdrop view
    /// over whatever they hold, or over the empty fields.
    void translate(const Scene& scene, ViewMode mode, DrawList& draw);

    /// Whether the last translation found a camera of the scene (false: the backdrop view).
    bool sawCamera() const { return sawCamera_; }
    /// Whether the last translation found an aircraft the cockpit view can sit in.
    bool sawAircraft() const { return sawAircraft_; }

  private:
    bool sawCamera_ = false;
    bool sawAircraft_ = false;
};

}  // namespace ws::desktop
