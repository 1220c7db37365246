#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "frontend/render/DrawList.h"
#include "frontend/render/WorldDressing.h"

namespace ws {
class Scene;
class SceneObject;
}  // namespace ws

namespace ws::frontend {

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
    /// The aircraft's model placed by `frame` (renderer axes).
    void addAircraft(const glm::mat4& frame, bool transport, float spin, DrawList& draw) const;
    void addShadow(const SceneObject& plane, float span, DrawList& draw) const;
    /// Where the fire of a wreck at `wreck` burns, seen from `eye` (scene axes).
    glm::vec3 wreckFire(glm::vec3 wreck, glm::vec3 eye) const;
    void addCrash(glm::vec3 at, double since, DrawList& draw) const;
    void addCockpit(const SceneObject& plane, DrawList& draw) const;
    /// Draws a solid obstacle's box as the structure it stands for (a mast, a bridge's deck or
    /// pier), and notes a mast's top for its beacon.
    void dressObstacle(const SceneObject& object, std::string_view texture, MeshItem& item);
    /// The obstruction lamps on the masts' tops noted this translation.
    void addBeacons(double now, DrawList& draw) const;
    /// Edge lights along both sides of every runway seen, for a level flown in low light.
    void addRunwayLights(DrawList& draw) const;
    /// Four lights left of the arrival runway's touchdown point, red or white by the angle of
    /// `eye` (scene axes) above them: two of each on the glide path, more white when high, more
    /// red when low.
    void addApproachLights(glm::vec3 eye, DrawList& draw) const;
    void dressFor(const Scene& scene);
    void keepCameraClear(DrawList& draw) const;

    bool sawCamera_ = false;
    bool sawAircraft_ = false;
    WorldDressing dressing_;
    /// Solid obstacles of the last translation (scene axes), which the camera must stay out of.
    std::vector<std::array<glm::vec3, 2>> solids_;
    /// Runways of the last translation: centre of the top face, half the length along it, the
    /// unit vector across it and half the width (scene axes).
    struct Runway {
        glm::vec3 top;
        glm::vec3 halfLength;
        glm::vec3 across;
        float halfWidth;
    };
    std::vector<Runway> runways_;
    /// The picked level's approach lights, scene axes, the one nearest the runway first, and
    /// the direction the landing runs; unset outside a level.
    std::optional<std::array<glm::vec3, 4>> approachLights_;
    glm::vec3 landingDirection_{0.0f, 0.0f, 1.0f};
    /// Tops of the masts of the last translation (scene axes), where their beacons burn.
    std::vector<glm::vec3> beacons_;
    /// Whether the last translation's sky is dawn, dusk or night, when runway lights are lit.
    bool lowLight_ = false;
    std::vector<glm::vec4> cities_;
    std::vector<float> cityTops_;
    double propellerTurn_ = 0.0;
    double lastTime_ = 0.0;
    /// Real time of the crash being shown, or negative while nothing has crashed.
    double crashedAt_ = -1.0;
    /// The level the land was last made for, 0 for the home airfield, -1 for none yet.
    int dressedLevel_ = -1;
};

}  // namespace ws::frontend
