/*
 * Builds the scenery around the runway: ground, runway slab, lake, threshold lights and, on
 * request, a camera. The surfaces take their materials from one helper. The lights have a function
 * of their own, so that another airfield can hang them under its own parent object.
 */
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/flight/FlightMath.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/FixedTiling.h"
#include "presentation/WaterScroller.h"
#include "presentation/lightstimer.h"
#include "scenes/Placements.h"

namespace ws {

namespace {

std::shared_ptr<Material> surface(std::string name, glm::vec4 color,
                                  std::string shader = "Standard") {
    auto m = std::make_shared<Material>();
    // The name is copied here before the next line moves it away; swapped, the material could end
    // up without its name.
    m->name = name;
    m->texture = std::move(name);
    m->color = color;
    m->shader = std::move(shader);
    return m;
}

// A flat slab whose own x and y span the ground, so its tiling follows x and y of its scale.
SceneObject& slab(Scene& scene, std::string name, glm::vec3 at, glm::vec2 span,
                  std::shared_ptr<Material> material) {
    SceneObject& o = scene.create(std::move(name));
    o.transform().localPosition = at;
    // The turn stands the box's local z upright, so 0.05 becomes its thickness while local y runs
    // along the ground's z: the runway's span of 30 by 700 is 30 wide and 700 long.
    o.transform().localRotation =
        flightmath::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    o.transform().localScale = {span.x, span.y, 0.05f};
    o.add<MeshRenderer>(MeshKind::Box, std::move(material));
    o.add<FixedTiling>();
    return o;
}

}  // namespace

void placeRunwayLights(Scene& scene, SceneObject* parent) {
    lightstimer& blinker = scene.create("runwaylights", parent).add<lightstimer>();
    constexpr glm::vec3 kLightSpots[] = {{-17.0f, 0.3f, -40.0f},
                                         {17.0f, 0.3f, -40.0f},
                                         {-17.0f, 0.3f, -30.0f},
                                         {17.0f, 0.3f, -30.0f}};
    // The count has to match kLightSpots. With x at 17 either side, the lights stand 2 outside a
    // runway 30 wide.
    for (int i = 0; i < 4; ++i) {
        SceneObject& o = scene.create("runwaylight" + std::to_string(i + 1), &blinker.object());
        o.transform().localPosition = kLightSpots[i];
        Light& light = o.add<Light>();
        light.color = {1.0f, 0.85f, 0.4f};
        light.range = 25.0f;
        blinker.lights.push_back(&light);
    }
}

void placeAirfieldDressing(Scene& scene, bool ownCamera) {
    // Just under the level's own runways and props, so the dressing never hides them.
    slab(scene, "ground", {0.0f, -0.08f, 1000.0f}, {4000.0f, 4000.0f},
         surface("grass", {0.30f, 0.50f, 0.22f, 1.0f}));
    slab(scene, "runway", {0.0f, -0.04f, 300.0f}, {30.0f, 700.0f},
         surface("runway", {0.35f, 0.35f, 0.37f, 1.0f}));

    SceneObject& lake = scene.create("water");
    lake.transform().localPosition = {0.0f, -0.06f, 1200.0f};
    // A plane lies flat without a turn, so its ground span is in x and z of the scale, not x and y
    // as in a slab.
    lake.transform().localScale = {40.0f, 1.0f, 40.0f};
    lake.add<MeshRenderer>(MeshKind::Plane, surface("water", {0.16f, 0.40f, 0.56f, 1.0f}, "Water"));
    lake.add<WaterScroller>();

    // Two pairs at the runway's threshold, either side of the centre line.
    placeRunwayLights(scene, nullptr);

    if (ownCamera) {
        SceneObject& camera = scene.create("Main Camera");
        camera.transform().localPosition = {40.0f, 25.0f, -120.0f};
        // The right-hand factor applies first: the camera pitches by 8 degrees, then yaws by 12
        // about the vertical, which keeps the horizon level.
        camera.transform().localRotation =
            flightmath::angleAxis(glm::radians(-12.0f), glm::vec3(0.0f, 1.0f, 0.0f)) *
            flightmath::angleAxis(glm::radians(8.0f), glm::vec3(1.0f, 0.0f, 0.0f));
        camera.add<Camera>();
    }
}

}  // namespace ws
