/*
 * Turns the course data of every level into scene objects under that level's group: runways,
 * trigger zones, obstacles, water, landmarks and a light. One palette and one set of clips are
 * made first, then the same builders run for each level in turn, whichever level is picked. The
 * builders combine three recipes: an unseen trigger volume, a mesh without a collider, and a solid
 * object tagged as enemy that carries Colliderfail. Positions come from the same LevelCourse that
 * the autopilot's plan is made from, so what is built and what is flown around stay in step.
 */
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/Gamemanagermain.h"
#include "levels/LevelCourses.h"
#include "scenes/levels/LevelLayout.h"
#include "shared/LevelNumber.h"
#include "shared/Tags.h"
#include "zones/Colliderfail.h"
#include "zones/collision.h"
#include "zones/trigerenter.h"
#include "zones/trigerforspeedslow.h"
#include "zones/trigerlevelcomplte.h"
#include "zones/trigerlowalitude.h"
#include "zones/trigerpopups.h"
#include "zones/trigerrhitt.h"
#include "zones/trigerstart.h"
#include "zones/triggerrrrrrtetttstt.h"

namespace ws {

namespace {

using Box = LevelCourse::Box;

glm::vec3 vec(const LevelCourse::Point& p) {
    return {p.x, p.y, p.z};
}

// Hands out a shared owner because many renderers use one material; recolouring it recolours every
// prop painted with it.
std::shared_ptr<Material> paint(glm::vec4 color, std::string texture = {}) {
    auto material = std::make_shared<Material>();
    material->color = color;
    material->texture = std::move(texture);
    return material;
}

// The looks every course shares, made once per scene.
struct Palette {
    // The member initialisers call paint, so declaring a Palette is enough to create a full new
    // set of materials.
    std::shared_ptr<Material> runway = paint({0.35f, 0.35f, 0.37f, 1.0f}, "runway");
    std::shared_ptr<Material> water = paint({0.2f, 0.45f, 0.75f, 1.0f}, "water");
    std::shared_ptr<Material> city = paint({0.5f, 0.5f, 0.52f, 1.0f}, "checker");
    std::shared_ptr<Material> tower = paint({0.9f, 0.25f, 0.2f, 1.0f}, "checker");
    std::shared_ptr<Material> hill = paint({0.3f, 0.55f, 0.25f, 1.0f}, "grass");
    std::shared_ptr<Material> balloon = paint({1.0f, 0.75f, 0.1f, 1.0f});
    std::shared_ptr<Material> red = paint({1.0f, 0.1f, 0.1f, 1.0f});
    std::shared_ptr<Material> green = paint({0.1f, 1.0f, 0.2f, 1.0f});
    std::shared_ptr<Material> bridge = paint({0.62f, 0.6f, 0.56f, 1.0f});
    std::shared_ptr<Material> ridge = paint({0.36f, 0.45f, 0.26f, 1.0f}, "grass");
    std::shared_ptr<Material> sand = paint({0.78f, 0.72f, 0.52f, 1.0f}, "grass");
    std::shared_ptr<Material> sea = paint({0.12f, 0.32f, 0.5f, 1.0f}, "water");
};

// The clips the zones play, alive for the whole run.
struct Sounds {
    const AudioClip* takeoff;
    const AudioClip* waypoint;
    const AudioClip* slowdown;
};

// Level groups sit at the origin, so a course's world boxes are their children's local ones.
SceneObject& zone(Scene& scene, SceneObject& group, std::string name, const Box& box) {
    SceneObject& o = scene.create(std::move(name), &group);
    o.transform().localPosition = vec(box.centre);
    BoxCollider& sense = o.add<BoxCollider>();
    // The size goes on the collider and the object's own scale is left alone. Children such as the
    // water surface and the threshold lamps therefore keep their own dimensions.
    sense.size = vec(box.size);
    sense.isTrigger = true;
    sense.markStill();
    return o;
}

// Something to see: a unit mesh stretched to the box.
SceneObject& prop(Scene& scene, SceneObject& parent, std::string name, const Box& box,
                  MeshKind mesh, const std::shared_ptr<Material>& material) {
    SceneObject& o = scene.create(std::move(name), &parent);
    o.transform().localPosition = vec(box.centre);
    // Here the scale does carry the size, so anything parented to a prop would be stretched with
    // it.
    o.transform().localScale = vec(box.size);
    o.add<MeshRenderer>(mesh, material);
    return o;
}

// Fits any zone type with planeairportnear and planesource members. The source is added to the
// zone's own object, and the zone is returned so that the caller can fill in further fields, as
// buildWaypoints does with the sprite.
template <class Zone>
Zone& withSound(SceneObject& o, const AudioClip* clip) {
    Zone& z = o.add<Zone>();
    z.planeairportnear = clip;
    z.planesource = &o.add<AudioSource>();
    return z;
}

// Indices start at 0 but names count from 1: stem "waypoint" with index 0 gives "waypoint1".
std::string numbered(const char* stem, std::size_t i) {
    return stem + std::to_string(i + 1);
}

// Takes no course, because the runway and the three zones are constants shared by all levels. The
// runway is only drawn here and has no collider, unlike the arrival runway; its paved ground patch
// is set up in LevelLayout.cpp.
void buildDeparture(Scene& scene, SceneObject& group, const Palette& look, const Sounds& sounds) {
    prop(scene, group, "departurerunway", LevelCourse::kDepartureRunway, MeshKind::Box,
         look.runway);
    withSound<trigerstart>(zone(scene, group, "trigerstart", LevelCourse::kStartZone),
                           sounds.takeoff);
    zone(scene, group, "trigerpopups", LevelCourse::kPopupZone).add<trigerpopups>();
    zone(scene, group, "trigerrhitt", LevelCourse::kHintZone).add<trigerrhitt>();
}

void buildWaypoints(Scene& scene, SceneObject& group, const LevelCourse& course,
                    const Sounds& sounds) {
    // Edge of the sensing cube. With a markerSize of 50 the cube is 50 on each side and the sprite
    // 30 by 30, so an aircraft can trigger the marker while passing outside the picture. The
    // autopilot aims for a sphere of radius 25 inside that cube.
    const float m = course.markerSize;
    for (std::size_t i = 0; i < course.waypoints.size(); ++i) {
        SceneObject& marker =
            zone(scene, group, numbered("waypoint", i), Box{course.waypoints[i], {m, m, m}});
        // Added before the zone component, which needs the sprite's address.
        SpriteRenderer& sprite = marker.add<SpriteRenderer>();
        sprite.size = {m * 0.6f, m * 0.6f};
        withSound<triggerrrrrrtetttstt>(marker, sounds.waypoint).sprite = &sprite;
    }
}

void buildObstacles(Scene& scene, SceneObject& group, const LevelCourse& course,
                    const Palette& look) {
    for (std::size_t i = 0; i < course.obstacles.size(); ++i) {
        const LevelCourse::Obstacle& obstacle = course.obstacles[i];
        const bool balloon = obstacle.kind == LevelCourse::ObstacleKind::Balloon;
        // Whatever is neither a tower nor a balloon is painted as a hill, so a new obstacle kind
        // would look like one until it gets its own case.
        const auto& material = obstacle.kind == LevelCourse::ObstacleKind::Tower ? look.tower
                               : balloon                                         ? look.balloon
                                                                                 : look.hill;
        SceneObject& o = prop(scene, group, numbered("obstacle", i), obstacle.box,
                              balloon ? MeshKind::Sphere : MeshKind::Box, material);
        o.setTag(std::string(tags::kEnemy));
        // No size is set because the object's scale already stretches it to the obstacle's box. A
        // balloon is drawn as a sphere but is still hit as a box.
        o.add<BoxCollider>().markStill();
        o.add<Colliderfail>();
    }
}

void buildLowAltitude(Scene& scene, SceneObject& group, const LevelCourse& course,
                      const Palette& look) {
    for (std::size_t i = 0; i < course.lowAltitude.size(); ++i) {
        const LevelCourse::LowArea& area = course.lowAltitude[i];
        SceneObject& o = zone(scene, group, numbered("trigerlowalitude", i), area.box);
        o.add<trigerlowalitude>();
        // The surface is a child of the zone, so the zone's height has to be taken out again. With
        // a zone centre at y = 20 the local y is -19.95, which puts the slab's middle at 0.05 in
        // the world and its faces at 0 and 0.1.
        const Box surface{{0.0f, 0.05f - area.box.centre.y, 0.0f},
                          {area.box.size.x, 0.1f, area.box.size.z}};
        prop(scene, o, "surface", surface, MeshKind::Box,
             area.surface == LevelCourse::Surface::Water ? look.water : look.city);
        if (area.surface == LevelCourse::Surface::Water) {
            // Wheels or hull on the water is a ditching: an obstacle like any other.
            const Box water{{area.box.centre.x, 0.0f, area.box.centre.z},
                            {area.box.size.x, 1.0f, area.box.size.z}};
            // A child of the group and not of the zone, so the world box can be used unchanged. It
            // spans y = -0.5 to 0.5 and so rises above the drawn surface, whose top is at 0.1. It
            // has no mesh, and its size therefore goes on the collider.
            SceneObject& ditch = scene.create(numbered("water", i), &group);
            ditch.transform().localPosition = vec(water.centre);
            ditch.setTag(std::string(tags::kEnemy));
            BoxCollider& wet = ditch.add<BoxCollider>();
            wet.size = vec(water.size);
            wet.markStill();
            ditch.add<Colliderfail>();
        }
    }
}

void buildArrival(Scene& scene, SceneObject& group, const LevelCourse& course, const Palette& look,
                  const Sounds& sounds) {
    // The zone boxes are worked out by the course from its arrival data, and coursePlan asks for
    // the same slow-down and landing boxes. Change them in the course, or the autopilot and the
    // triggers will disagree.
    withSound<trigerforspeedslow>(zone(scene, group, "trigerforspeedslow", course.slowDownZone()),
                                  sounds.slowdown);

    // Solid, so a touchdown registers as a contact with the runway.
    SceneObject& runway =
        prop(scene, group, "arrivalrunway", course.arrivalRunway(), MeshKind::Box, look.runway);
    runway.add<BoxCollider>().markStill();
    // The runway gets no enemy tag and no Colliderfail, which sets it apart from the solids that
    // fail the level.
    runway.add<collision>();

    zone(scene, group, "trigerlevelcomplte", course.landingZone()).add<trigerlevelcomplte>();

    // Threshold lights: the red lamp burns and the green stays dark; passing them is only logged.
    SceneObject& threshold = zone(scene, group, "threshold", course.thresholdMarker());
    // Local to the threshold marker, 3.5 below its centre. Both lamps use this one spot.
    const Box lamp{{0.0f, -3.5f, 0.0f}, {1.0f, 1.0f, 1.0f}};
    trigerenter& lights = threshold.add<trigerenter>();
    lights.Redobject = &prop(scene, threshold, "red", lamp, MeshKind::Sphere, look.red);
    lights.greenobject = &prop(scene, threshold, "green", lamp, MeshKind::Sphere, look.green);
}

// Something solid the level fails on, as the obstacles are.
SceneObject& solid(Scene& scene, SceneObject& group, std::string name, const Box& box,
                   const std::shared_ptr<Material>& material) {
    // The mesh must be made first: its position and scale also place and size the collider added
    // below.
    SceneObject& o = prop(scene, group, std::move(name), box, MeshKind::Box, material);
    o.setTag(std::string(tags::kEnemy));
    o.add<BoxCollider>().markStill();
    o.add<Colliderfail>();
    return o;
}

void buildLandmarks(Scene& scene, SceneObject& group, const LevelCourse& course,
                    const Palette& look) {
    using Kind = LevelCourse::LandmarkKind;
    // The index runs over all landmarks and not per kind, so names can skip numbers: an island
    // followed by a bridge gives "island1" and "bridge2".
    for (std::size_t i = 0; i < course.landmarks.size(); ++i) {
        const LevelCourse::Landmark& l = course.landmarks[i];
        switch (l.kind) {
            case Kind::Bridge:
                solid(scene, group, numbered("bridge", i), l.box, look.bridge);
                // Ends 0 and 1 are the same pylons that coursePlan lists as obstacles, with the
                // gap between them as an underpass. The first bridge's pylons are named
                // "bridge1pylon1" and "bridge1pylon2" when it is the first landmark.
                for (int end = 0; end < 2; ++end) {
                    solid(scene, group, numbered("bridge", i) + (end == 0 ? "pylon1" : "pylon2"),
                          LevelCourse::pylon(l.box, end), look.bridge);
                }
                break;
            case Kind::Ridge:
                solid(scene, group, numbered("ridge", i), l.box, look.ridge);
                break;
            case Kind::Island:
                // Drawn only: without a collider or a tag an island cannot fail the level. The
                // same holds for the crosswind runway below, and coursePlan leaves both out of its
                // obstacles.
                prop(scene, group, numbered("island", i), l.box, MeshKind::Box, look.sand);
                break;
            case Kind::CrosswindRunway:
                prop(scene, group, numbered("crosswindrunway", i), l.box, MeshKind::Box,
                     look.runway);
                break;
        }
    }
}

// The sea round an island, drawn just under the island's sand; touching it is a ditching, as on
// a lake.
void buildSea(Scene& scene, SceneObject& group, const LevelCourse& course, const Palette& look) {
    const std::vector<Box> sea = course.openSea();
    for (std::size_t i = 0; i < sea.size(); ++i) {
        const Box& water = sea[i];
        // Only the drawn slab is moved to y = -0.54. The collider below keeps the centre the
        // course gave it, so adjusting the look does not shift where a ditching is registered.
        prop(scene, group, numbered("sea", i),
             {{water.centre.x, -0.54f, water.centre.z}, water.size}, MeshKind::Box, look.sea);
        SceneObject& ditch = scene.create(numbered("seawater", i), &group);
        ditch.transform().localPosition = vec(water.centre);
        ditch.setTag(std::string(tags::kEnemy));
        BoxCollider& wet = ditch.add<BoxCollider>();
        wet.size = vec(water.size);
        wet.markStill();
        ditch.add<Colliderfail>();
    }
}

// The light the level is flown in: a sun (or the moon) far off in its direction, named after
// the sky the window paints around it.
void buildSky(Scene& scene, SceneObject& group, LevelCourse::Sky sky) {
    struct Look {
        const char* name;
        glm::vec3 direction;
        glm::vec3 colour;
        float intensity;
    };
    // Indexed by the numeric value of the sky, so the rows must stay in the order of the Sky
    // enumerators, and a new sky needs a row at its own position. The directions need not have
    // length 1, as they are normalised below.
    static constexpr Look kLooks[] = {
        {"skyday", {0.4f, 0.8f, 0.3f}, {1.0f, 0.95f, 0.85f}, 1.0f},
        {"skydawn", {0.85f, 0.2f, 0.5f}, {1.0f, 0.74f, 0.52f}, 0.85f},
        {"skydusk", {-0.8f, 0.13f, -0.45f}, {1.0f, 0.52f, 0.3f}, 0.75f},
        {"skynight", {-0.3f, 0.6f, 0.5f}, {0.55f, 0.62f, 0.85f}, 0.3f},
    };
    const Look& look = kLooks[static_cast<std::size_t>(sky)];
    SceneObject& o = scene.create(look.name, &group);
    // Normalising puts every light at the same distance. The day direction has a length of about
    // 0.943, so its light ends up near (4240, 8480, 3180).
    o.transform().localPosition = glm::normalize(look.direction) * 10000.0f;
    Light& light = o.add<Light>();
    light.color = look.colour;
    light.intensity = look.intensity;
    // Far beyond everything: the window takes it as the sun, not as a lamp.
    light.range = 0.0f;
}

}  // namespace

// Needs a group for each level from kFirst to kLast, both included, since the result of levelGroup
// is dereferenced unchecked. A second call would add a second set of objects to every group.
void buildLevelCourses(Scene& scene, Gamemanagermain& gm) {
    const Palette look;
    AudioLibrary& clips = scene.engine().audioLibrary();
    const Sounds sounds{&clips.clip("takeoff", 3.0f), &clips.clip("waypoint", 1.0f),
                        &clips.clip("slowdown", 2.0f)};
    for (int level = levels::kFirst; level <= levels::kLast; ++level) {
        SceneObject& group = *gm.levelGroup(level);
        const LevelCourse& course = levelCourse(level);
        buildDeparture(scene, group, look, sounds);
        buildWaypoints(scene, group, course, sounds);
        buildObstacles(scene, group, course, look);
        buildLowAltitude(scene, group, course, look);
        buildArrival(scene, group, course, look, sounds);
        buildLandmarks(scene, group, course, look);
        buildSea(scene, group, course, look);
        buildSky(scene, group, course.sky);
    }
}

}  // namespace ws
