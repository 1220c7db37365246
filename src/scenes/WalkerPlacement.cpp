/*
 * Puts a walking figure and an invisible floor into a scene. The root object "walker" carries the
 * physics body, the controller and the movement, while the visible parts are child objects with
 * meshes only. They therefore follow the root and can be reshaped without changing what collides.
 */
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/CharacterMovement.h"
#include "scenes/Placements.h"

namespace ws {

void placeWalker(Scene& scene) {
    // The ground plane is only a picture; this is what the walker stands on, its top at y = 0.
    SceneObject& floor = scene.create("walkfloor");
    // The centre lies half the box's height below zero: -0.5 + 1.0 / 2 = 0. A thicker floor needs
    // a lower centre to keep its top there.
    floor.transform().localPosition = {0.0f, -0.5f, 0.0f};
    BoxCollider& ground = floor.add<BoxCollider>();
    ground.size = {4000.0f, 1.0f, 4000.0f};
    ground.markStill();

    SceneObject& walker = scene.create("walker");
    walker.transform().localPosition = {0.0f, 1.0f, 0.0f};
    walker.add<Body>();
    walker.add<CharacterController>();
    walker.add<CharacterMovement>();

    // A pilot in blue overalls, feet at the bottom of the controller, facing +z.
    auto overalls = std::make_shared<Material>();
    // The torso and both legs share this material, so a change of colour shows on all three.
    overalls->color = {0.2f, 0.32f, 0.62f, 1.0f};
    auto skin = std::make_shared<Material>();
    skin->color = {0.93f, 0.76f, 0.62f, 1.0f};
    auto cap = std::make_shared<Material>();
    cap->color = {0.85f, 0.15f, 0.12f, 1.0f};
    SceneObject& figure = scene.create("walkerbody", &walker);
    figure.transform().localPosition = {0.0f, 0.05f, 0.0f};
    figure.transform().localScale = {0.75f, 0.8f, 0.42f};
    figure.add<MeshRenderer>(MeshKind::Box, overalls);
    for (const float side : {-0.2f, 0.2f}) {
        SceneObject& leg = scene.create(side < 0.0f ? "walkerleftleg" : "walkerrightleg", &walker);
        leg.transform().localPosition = {side, -0.62f, 0.0f};
        leg.transform().localScale = {0.26f, 0.38f, 0.26f};
        leg.add<MeshRenderer>(MeshKind::Cylinder, overalls);
    }
    SceneObject& head = scene.create("walkerhead", &walker);
    head.transform().localPosition = {0.0f, 0.75f, 0.0f};
    head.transform().localScale = {0.42f, 0.46f, 0.42f};
    head.add<MeshRenderer>(MeshKind::Sphere, skin);
    SceneObject& peak = scene.create("walkercap", &walker);
    // Shifted towards +z so the cap juts out over the face: with a depth of 0.5 it reaches 0.33
    // forward but only 0.17 back.
    peak.transform().localPosition = {0.0f, 0.95f, 0.08f};
    peak.transform().localScale = {0.44f, 0.1f, 0.5f};
    peak.add<MeshRenderer>(MeshKind::Box, cap);
}

}  // namespace ws
