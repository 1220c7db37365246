/*
 * Flattens a scene into a DrawList of meshes, billboards, lights and one camera. A single walk
 * over the active objects gathers the drawable items and remembers the camera, the aircraft and
 * the spread of positions; the view is chosen after the walk, when those are known. The scene and
 * the renderer differ in handedness, so whatever goes into the list has its x axis mirrored on the
 * way. A position or matrix added without that step would appear on the wrong side.
 */
#include "SceneDrawing.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/flight/Aircraft.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace ws::desktop {
namespace {

// An offset in the aircraft's own axes; it is turned by the aircraft's rotation before being added
// to its position.
const glm::vec3 kCockpitSeat{0.0f, 0.4f, 2.0f};
// Stands leftmost in each world matrix, so it acts last, in world space. It makes the determinant
// of an ordinary matrix negative, which reverses the winding of triangles. `mirrored` is the same
// step for single points.
const glm::mat4 kMirror = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));

glm::vec3 mirrored(glm::vec3 p) {
    return {-p.x, p.y, p.z};
}

MeshKind shapeOf(ws::MeshKind kind) {
    switch (kind) {
        case ws::MeshKind::Cylinder:
            return MeshKind::Cylinder;
        case ws::MeshKind::Plane:
            return MeshKind::Plane;
        case ws::MeshKind::Sphere:
            return MeshKind::Sphere;
        case ws::MeshKind::Box:
            break;
    }
    // Box is also the fallback for a value that matches no case.
    return MeshKind::Box;
}

// Names must match exactly; an unknown or empty texture gives a plain surface.
SurfacePattern patternOf(std::string_view texture) {
    if (texture == "grass" || texture == "checker") {
        return SurfacePattern::Checker;
    }
    if (texture == "runway") {
        return SurfacePattern::RunwayStripes;
    }
    if (texture == "water") {
        return SurfacePattern::WaterRipples;
    }
    return SurfacePattern::None;
}

/// What a textured surface looks like when its material leaves the colour at plain white: the
/// texture's own colours, as a picture would show them untinted.
glm::vec4 untintedColour(SurfacePattern pattern, glm::vec4 colour) {
    // Compares all four channels exactly. White with an alpha of 0.5 therefore counts as a chosen
    // colour and is kept.
    if (colour != glm::vec4(1.0f)) {
        return colour;
    }
    switch (pattern) {
        case SurfacePattern::Checker:
            return {0.36f, 0.55f, 0.24f, 1.0f};
        case SurfacePattern::RunwayStripes:
            return {0.35f, 0.35f, 0.37f, 1.0f};
        case SurfacePattern::WaterRipples:
            return {0.16f, 0.40f, 0.56f, 1.0f};
        case SurfacePattern::None:
            break;
    }
    return colour;
}

/// The zones a player is glad to see: where to land and where flying low fails the level.
/// Obstacle and start zones stay invisible, as in the game.
bool zoneColour(const SceneObject& object, glm::vec4& colour) {
    // The first matching component decides. The class names are compared letter for letter, so
    // their spelling here must equal the registered one. When the result is false, `colour` has
    // not been written and must not be read.
    for (const auto& c : object.components()) {
        const std::string_view name = c->classInfo().name;
        if (name == "trigerlevelcomplte") {
            colour = {0.25f, 0.95f, 0.35f, 0.16f};
            return true;
        }
        if (name == "trigerlowalitude") {
            colour = {1.0f, 0.45f, 0.12f, 0.10f};
            return true;
        }
    }
    return false;
}

/// The renderer's camera for a scene pose that looks down its local +z.
CameraView viewFrom(glm::vec3 position, glm::quat rotation, float fov) {
    // A mirror image cannot be expressed as a quaternion, so the axes are mirrored one at a time
    // and a proper rotation is rebuilt from cross products. Without rotation, forward is (0, 0,
    // 1), back (0, 0, -1), right (-1, 0, 0) and up (0, 1, 0): a half turn about y, since this
    // camera's third axis points backwards.
    const glm::vec3 forward = mirrored(rotation * glm::vec3(0, 0, 1));
    const glm::vec3 up = mirrored(rotation * glm::vec3(0, 1, 0));
    const glm::vec3 back = -glm::normalize(forward);
    const glm::vec3 right = glm::normalize(glm::cross(up, back));
    const glm::vec3 trueUp = glm::cross(back, right);
    CameraView view;
    view.position = mirrored(position);
    view.orientation = glm::quat_cast(glm::mat3(right, trueUp, back));
    view.fovDegrees = fov;
    return view;
}

void addZone(const Collider& collider, glm::vec4 colour, DrawList& draw) {
    const Shape shape = collider.worldShape();
    MeshItem item;
    item.translucent = true;
    item.colour = colour;
    if (shape.kind == ShapeKind::Box) {
        item.kind = MeshKind::Box;
        // Read right to left: size, turn, move, mirror. The factor 2 turns half extents into full
        // widths for a mesh one unit wide, so a half extent of 3 scales by 6.
        item.world = kMirror * glm::translate(glm::mat4(1.0f), shape.box.center) *
                     glm::mat4(shape.box.axes) *
                     glm::scale(glm::mat4(1.0f), 2.0f * shape.box.halfExtents);
    } else {
        // Any shape that is not a box is read as a ball. A radius of 4 scales by 8, the diameter.
        item.kind = MeshKind::Sphere;
        item.world = kMirror * glm::scale(glm::translate(glm::mat4(1.0f), shape.ball.center),
                                          glm::vec3(2.0f * shape.ball.radius));
    }
    draw.meshes.push_back(item);
}

}  // namespace

void SceneDrawing::translate(const Scene& scene, ViewMode mode, DrawList& draw) {
    draw.clear();
    const Camera* camera = nullptr;
    const Aircraft* aircraft = nullptr;
    // Starts inside out, so the first position sets both corners. If none is added, `lo.x` stays
    // above `hi.x`, which is how the empty world is recognised below.
    glm::vec3 lo(1e9f), hi(-1e9f);
    scene.forEach([&](const SceneObject& object) {
        if (!object.activeInHierarchy()) {
            return;
        }
        const Light* light = nullptr;
        // Marks where this object's meshes begin. A light may come before or after them in the
        // component list, so the glow is applied once the components have been walked, from this
        // index on.
        std::size_t firstMesh = draw.meshes.size();
        for (const auto& component : object.components()) {
            const Component* c = component.get();
            if (!c->enabled()) {
                continue;
            }
            if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
                if (!mesh->visible) {
                    continue;
                }
                const Material& material = mesh->sharedMaterial();
                MeshItem item;
                item.kind = shapeOf(mesh->mesh);
                item.world = kMirror * object.transform().worldMatrix();
                item.pattern = patternOf(material.texture);
                // "grass" and "checker" share a pattern, but only "checker" keeps a plain white
                // material white; "grass" would turn green.
                item.colour = material.texture == "checker"
                                  ? material.color
                                  : untintedColour(item.pattern, material.color);
                item.textureOffset = material.textureOffset();
                item.textureTiling = material.textureScale();
                item.translucent = material.color.a < 0.99f;
                draw.meshes.push_back(item);
                const glm::vec3 at = object.transform().position();
                // Planes do not stretch the bounds. Only object positions count, not their sizes,
                // and the result matters just for the view without a camera.
                if (item.kind != MeshKind::Plane) {
                    lo = glm::min(lo, at);
                    hi = glm::max(hi, at);
                }
            } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) {
                Billboard b;
                b.position = mirrored(object.transform().position());
                b.size = sprite->size;
                b.tint = sprite->color;
                b.shape = BillboardShape::Square;
                draw.billboards.push_back(b);
                // A halo in the same tint makes a marker's colour readable from afar.
                b.size *= 1.8f;
                // The list already holds a copy of the square, so the same variable can be
                // reshaped into its halo: 1.8 times the size and 35% of the alpha.
                b.tint.a *= 0.35f;
                b.shape = BillboardShape::Glow;
                draw.billboards.push_back(b);
            } else if (const auto* l = dynamic_cast<const Light*>(c)) {
                // With several enabled lights on one object, the last one is used.
                light = l;
            } else if (const auto* collider = dynamic_cast<const Collider*>(c)) {
                glm::vec4 colour;
                if (collider->isTrigger && zoneColour(object, colour)) {
                    addZone(*collider, colour, draw);
                }
            } else if (const auto* cam = dynamic_cast<const Camera*>(c)) {
                // The first enabled main camera on an active object wins, as does the first
                // aircraft below.
                if (camera == nullptr && cam->isMain) {
                    camera = cam;
                }
            } else if (const auto* plane = dynamic_cast<const Aircraft*>(c)) {
                if (aircraft == nullptr) {
                    aircraft = plane;
                }
            }
        }
        if (light != nullptr) {
            // Negative intensity counts as dark. The light itself keeps values above 1, while
            // emission and halo alpha stop at 1.
            const float intensity = std::max(light->intensity, 0.0f);
            PointLight p;
            p.position = mirrored(object.transform().position());
            p.colour = light->color;
            p.intensity = intensity;
            p.range = light->range;
            draw.lights.push_back(p);
            // The lamp itself: its meshes glow and a halo shows how bright it is right now.
            for (std::size_t i = firstMesh; i < draw.meshes.size(); ++i) {
                draw.meshes[i].emission = std::min(intensity, 1.0f);
            }
            if (intensity > 0.01f) {
                Billboard glow;
                glow.position = p.position;
                // A quarter of the range, held between 0.6 and 6: range 10 gives 2.5, range 1
                // gives 0.6 and range 40 gives 6.
                glow.size = glm::vec2(std::clamp(light->range * 0.25f, 0.6f, 6.0f));
                glow.tint = glm::vec4(light->color, std::min(intensity, 1.0f));
                glow.shape = BillboardShape::Glow;
                draw.billboards.push_back(glow);
            }
        }
    });

    sawCamera_ = camera != nullptr;
    sawAircraft_ = aircraft != nullptr;
    // Cockpit mode without an aircraft falls through to the scene camera, then to the views for
    // scenes without one.
    if (mode == ViewMode::Cockpit && aircraft != nullptr) {
        const Transform& t = aircraft->object().transform();
        const glm::quat r = t.rotation();
        // Inside the fuselage ahead of the wing: the inner faces are culled, so the view is clear.
        draw.camera = viewFrom(t.position() + r * kCockpitSeat, r, 70.0f);
    } else if (camera != nullptr) {
        const Transform& t = camera->object().transform();
        draw.camera = viewFrom(t.position(), t.rotation(), camera->fieldOfView);
    } else if (lo.x <= hi.x) {
        // No camera (menus): look over what the scene holds from a raised corner.
        const glm::vec3 centre = (lo + hi) * 0.5f;
        // The minimum keeps the camera at a distance when there is a single object and the spread
        // is 0: a reach of 20 puts it (12, 7, -16) from the centre, before mirroring.
        const float reach = std::max(glm::length(hi - lo), 20.0f);
        draw.camera = CameraView::lookingAt(
            mirrored(centre + glm::vec3(0.6f, 0.35f, -0.8f) * reach), mirrored(centre), 55.0f);
    } else {
        // An empty world: a calm view over the fields towards the horizon.
        draw.camera = CameraView::lookingAt({0.0f, 6.0f, 0.0f}, {0.0f, 9.0f, 100.0f}, 55.0f);
    }
    // Set last because each branch above replaces the whole camera, which would discard planes set
    // earlier.
    draw.camera.nearPlane = 0.3f;
    draw.camera.farPlane = 3000.0f;
}

}  // namespace ws::desktop
