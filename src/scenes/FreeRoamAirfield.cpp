/*
 * Builds the walkable airfield under one "airfield" object: paved strips, three hangars, a control
 * tower, a windsock and the threshold lights. The shapes go through one helper that places a mesh
 * in its parent's space. Colliders are added separately, and only to the hangar bodies and the
 * tower shaft.
 */
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/lightstimer.h"
#include "scenes/Placements.h"

namespace ws {

namespace {

std::shared_ptr<Material> paint(glm::vec4 color, std::string texture = {}) {
    auto m = std::make_shared<Material>();
    m->name = texture.empty() ? "paint" : texture;
    m->color = color;
    m->texture = std::move(texture);
    return m;
}

// Position and size are relative to the parent, and the default turn, written with w first, is the
// identity.
SceneObject& piece(Scene& scene, SceneObject& parent, std::string name, glm::vec3 at,
                   glm::vec3 size, MeshKind mesh, const std::shared_ptr<Material>& material,
                   glm::quat turn = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    SceneObject& o = scene.create(std::move(name), &parent);
    o.transform().localPosition = at;
    o.transform().localRotation = turn;
    o.transform().localScale = size;
    o.add<MeshRenderer>(mesh, material);
    return o;
}

// A hangar: walls the walker bumps into, an arched roof and a wide dark door facing the runway.
void hangar(Scene& scene, SceneObject& field, int number, glm::vec3 at,
            const std::shared_ptr<Material>& walls, const std::shared_ptr<Material>& roof,
            const std::shared_ptr<Material>& door) {
    const std::string name = "hangar" + std::to_string(number);
    // Roof and door are siblings of the body, not children, as the body's scale of 24 by 10 by 30
    // would stretch them too.
    SceneObject& body = piece(scene, field, name, at + glm::vec3(0.0f, 5.0f, 0.0f),
                              {24.0f, 10.0f, 30.0f}, MeshKind::Box, walls);
    body.add<BoxCollider>().markStill();
    // Lying on its side, the cylinder has its length in the scale's y. The mesh is 2 units tall,
    // so 15 gives 30, the depth of the hangar; the 9 becomes height, arching 4.5 above the walls.
    piece(scene, field, name + "roof", at + glm::vec3(0.0f, 10.0f, 0.0f), {24.0f, 15.0f, 9.0f},
          MeshKind::Cylinder, roof, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    piece(scene, field, name + "door", at + glm::vec3(12.05f, 4.0f, 0.0f), {0.2f, 8.0f, 22.0f},
          MeshKind::Box, door);
}

}  // namespace

void placeFreeRoamAirfield(Scene& scene) {
    SceneObject& field = scene.create("airfield");
    const auto runway = paint({0.35f, 0.35f, 0.37f, 1.0f}, "runway");
    const auto walls = paint({0.78f, 0.78f, 0.74f, 1.0f});
    const auto roof = paint({0.42f, 0.46f, 0.5f, 1.0f});
    const auto door = paint({0.2f, 0.22f, 0.25f, 1.0f});
    const auto orange = paint({1.0f, 0.45f, 0.08f, 1.0f});
    const auto white = paint({0.95f, 0.95f, 0.95f, 1.0f});
    const auto glass = paint({0.25f, 0.4f, 0.5f, 1.0f});

    // A box 1 thick centred at -0.48 has its top at 0.02, just clear of ground at 0; the taxiway
    // and apron end at 0.015, a little below the runway.
    piece(scene, field, "runway", {0.0f, -0.48f, 300.0f}, {30.0f, 1.0f, 700.0f}, MeshKind::Box,
          runway);
    piece(scene, field, "taxiway", {-30.0f, -0.485f, 100.0f}, {30.0f, 1.0f, 12.0f}, MeshKind::Box,
          paint({0.4f, 0.4f, 0.41f, 1.0f}));
    piece(scene, field, "apron", {-60.0f, -0.485f, 100.0f}, {40.0f, 1.0f, 140.0f}, MeshKind::Box,
          paint({0.42f, 0.42f, 0.43f, 1.0f}));
    for (int i = 0; i < 3; ++i) {
        hangar(scene, field, i + 1, {-95.0f, 0.0f, 50.0f + 50.0f * static_cast<float>(i)}, walls,
               roof, door);
    }

    // The control tower at the end of the apron.
    piece(scene, field, "tower", {-70.0f, 9.0f, 200.0f}, {5.0f, 9.0f, 5.0f}, MeshKind::Cylinder,
          walls)
        .add<BoxCollider>()
        .markStill();
    piece(scene, field, "towercab", {-70.0f, 19.5f, 200.0f}, {8.0f, 3.0f, 8.0f}, MeshKind::Box,
          glass);
    piece(scene, field, "towerroof", {-70.0f, 21.2f, 200.0f}, {9.0f, 0.4f, 9.0f}, MeshKind::Box,
          roof);

    // The windsock beside the runway, streaming with the wind from the west.
    SceneObject& sock = scene.create("windsock", &field);
    sock.transform().localPosition = {24.0f, 0.0f, 60.0f};
    piece(scene, sock, "mast", {0.0f, 4.0f, 0.0f}, {0.25f, 4.0f, 0.25f}, MeshKind::Cylinder, white);
    // The tilt applies first, dipping the band's local z by 8 degrees, and the quarter turn then
    // swings it to +x. In the other order the tilt would only roll the band about its length.
    const glm::quat streaming = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) *
                                glm::angleAxis(glm::radians(8.0f), glm::vec3(1, 0, 0));
    for (int band = 0; band < 4; ++band) {
        // Bands are 0.9 long and 0.9 apart, so they join up: the first is 0.9 wide at 0.6 along,
        // the last 0.6 wide at 3.3 along and 0.36 lower.
        const float along = 0.6f + 0.9f * static_cast<float>(band);
        const float width = 0.9f - 0.1f * static_cast<float>(band);
        piece(scene, sock, "sock" + std::to_string(band + 1),
              glm::vec3(along, 7.7f - 0.12f * static_cast<float>(band), 0.0f), {width, width, 0.9f},
              MeshKind::Box, band % 2 == 0 ? orange : white, streaming);
    }

    // Blinking lights at the runway's threshold, as on the level airfield.
    placeRunwayLights(scene, &field);
}

}  // namespace ws
