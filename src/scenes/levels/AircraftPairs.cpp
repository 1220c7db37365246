/*
 * Builds the two aircraft of the level scene from constant tables. Each aircraft is described by a
 * list of parts, which are only drawn, and by a look that gives its solid box, paints, chase
 * camera distances and airframe. One template turns such a pair into components and child objects
 * on the plane and camera placeholders that the controller already holds. The solid hull and the
 * sensor that detects crashes are both sized from the look, so a changed part list does not change
 * what the aircraft hits.
 */
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/flight/Aircraft.h"
#include "engine/flight/Airframe.h"
#include "engine/flight/ChaseCamera.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "flow/Gamemanagermain.h"
#include "levels/LevelCourse.h"
#include "scenes/levels/LevelLayout.h"
#include "zones/oncollsionenterfail.h"

namespace ws {

namespace {

constexpr float kCrashSoundSeconds = 2.5f;

// One piece of an aircraft's model, in the aircraft's own frame.
struct Part {
    const char* name;
    MeshKind mesh;
    glm::vec3 at;
    // Becomes the piece's local scale, so the unit mesh takes on these dimensions.
    glm::vec3 size;
    int paint;  // 0 body colour, 1 trim colour
};

struct AircraftLook {
    glm::vec4 body;
    glm::vec4 trim;
    // The solid box the aircraft is to the world: wheels at its bottom face, y = -1.
    glm::vec3 extent;
    // The bottom face lies at centre.y - extent.y / 2: 0 - 1 = -1 for the trainer and 0.5 - 1.5 =
    // -1 for the transport. Change the height of the box and this offset together, or the wheels
    // leave y = -1.
    glm::vec3 centre;
    float cameraDistance;
    float cameraHeight;
    Airframe airframe;
};

// The light trainer of most levels: high wing, red and white.
constexpr Part kTrainerParts[] = {
    {"fuselage", MeshKind::Box, {0.0f, 0.0f, 0.0f}, {1.2f, 1.3f, 7.0f}, 0},
    {"wing", MeshKind::Box, {0.0f, 0.7f, 0.6f}, {10.0f, 0.2f, 1.6f}, 1},
    {"tailplane", MeshKind::Box, {0.0f, 0.3f, -3.2f}, {3.6f, 0.15f, 0.9f}, 1},
    {"fin", MeshKind::Box, {0.0f, 1.0f, -3.2f}, {0.15f, 1.4f, 1.0f}, 1},
    {"propeller", MeshKind::Cylinder, {0.0f, 0.0f, 3.6f}, {2.0f, 0.1f, 0.2f}, 1},
    {"gear", MeshKind::Box, {0.0f, -0.8f, 0.8f}, {2.2f, 0.4f, 0.3f}, 1},
};
// The box reaches 5 to each side, as far as the wing tips, and up to y = 1. The fin is drawn up to
// 1.7, so its top stands above the solid box.
constexpr AircraftLook kTrainer{{0.95f, 0.95f, 0.92f, 1.0f},
                                {0.85f, 0.12f, 0.1f, 1.0f},
                                {10.0f, 2.0f, 8.0f},
                                {0.0f, 0.0f, 0.0f},
                                14.0f,
                                4.0f,
                                Airframe{}};

// The twin-engined transport of levels 8, 9, 10 and 12: bigger, blue and grey, low wing.
constexpr Part kTransportParts[] = {
    {"fuselage", MeshKind::Box, {0.0f, 0.5f, 0.0f}, {2.0f, 2.2f, 10.5f}, 0},
    {"wing", MeshKind::Box, {0.0f, -0.1f, 0.5f}, {14.0f, 0.3f, 2.4f}, 1},
    {"engine_left", MeshKind::Cylinder, {-3.5f, -0.1f, 1.4f}, {0.9f, 0.9f, 2.2f}, 0},
    {"engine_right", MeshKind::Cylinder, {3.5f, -0.1f, 1.4f}, {0.9f, 0.9f, 2.2f}, 0},
    {"tailplane", MeshKind::Box, {0.0f, 0.9f, -4.8f}, {5.0f, 0.2f, 1.3f}, 1},
    {"fin", MeshKind::Box, {0.0f, 1.9f, -4.8f}, {0.2f, 2.2f, 1.6f}, 1},
    {"gear", MeshKind::Box, {0.0f, -0.8f, 0.5f}, {3.0f, 0.4f, 0.4f}, 1},
};
constexpr AircraftLook kTransport{{0.2f, 0.35f, 0.75f, 1.0f},
                                  {0.7f, 0.72f, 0.75f, 1.0f},
                                  {14.0f, 3.0f, 11.0f},
                                  {0.0f, 0.5f, 0.0f},
                                  20.0f,
                                  6.0f,
                                  Airframe::transport()};

// N is deduced from the table, so the trainer's six parts and the transport's seven go through the
// same loop without a separate count.
template <std::size_t N>
void buildAircraft(Scene& scene, SceneObject& plane, SceneObject& camera, const Part (&parts)[N],
                   const AircraftLook& look) {
    // Both aircraft are put on the same parking spot, since a level is flown with one of the two.
    const LevelCourse::Point park = LevelCourse::kParking;
    plane.transform().localPosition = {park.x, park.y, park.z};
    plane.add<Aircraft>().setAirframe(look.airframe);
    plane.add<Body>();
    BoxCollider& hull = plane.add<BoxCollider>();
    hull.size = look.extent;
    hull.center = look.centre;

    // The two materials are shared by the pieces of this aircraft, so a later colour change on one
    // of them shows on every piece with that paint.
    const auto body = std::make_shared<Material>();
    body->color = look.body;
    const auto trim = std::make_shared<Material>();
    trim->color = look.trim;
    for (const Part& part : parts) {
        SceneObject& piece = scene.create(part.name, &plane);
        piece.transform().localPosition = part.at;
        piece.transform().localScale = part.size;
        piece.add<MeshRenderer>(part.mesh, part.paint == 0 ? body : trim);
    }

    // Rides along as a trigger, so it meets the obstacles the hull flies into.
    SceneObject& sensor = scene.create("obstaclesensor", &plane);
    BoxCollider& feel = sensor.add<BoxCollider>();
    feel.size = look.extent;
    feel.center = look.centre;
    feel.isTrigger = true;
    oncollsionenterfail& crash = sensor.add<oncollsionenterfail>();
    // Only the address of the clip is kept, so the clip has to stay in the audio library for as
    // long as the sensor exists.
    crash.planeairportnear = &scene.engine().audioLibrary().clip("crash", kCrashSoundSeconds);
    crash.planesource = &sensor.add<AudioSource>();

    ChaseCamera& chase = camera.add<ChaseCamera>();
    chase.target = &plane;
    chase.distance = look.cameraDistance;
    chase.height = look.cameraHeight;
}

}  // namespace

// All four references are dereferenced unchecked, so the planes and cameras must be set on the
// controller beforehand. Components are added without looking for existing ones, so run it once
// per scene.
void buildAircraftPairs(Scene& scene, Gamemanagermain& gm) {
    buildAircraft(scene, *gm.planeone, *gm.camraone, kTrainerParts, kTrainer);
    buildAircraft(scene, *gm.planetwo, *gm.camratwo, kTransportParts, kTransport);
}

}  // namespace ws
