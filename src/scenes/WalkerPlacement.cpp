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
    floor.transform().localPosition = {0.0f, -0.5f, 0.0f};
    floor.add<BoxCollider>().size = {4000.0f, 1.0f, 4000.0f};

    SceneObject& walker = scene.create("walker");
    walker.transform().localPosition = {0.0f, 1.0f, 0.0f};
    walker.add<Body>();
    walker.add<CharacterController>();
    walker.add<CharacterMovement>();

    SceneObject& figure = scene.create("walkerbody", &walker);
    figure.transform().localScale = {1.0f, 2.0f, 1.0f};
    figure.add<MeshRenderer>(MeshKind::Cylinder, std::make_shared<Material>());
}

}  // namespace ws
