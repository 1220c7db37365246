#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/Gamemanagermain.h"
#include "scenes/levels/LevelCourses.h"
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

std::shared_ptr<Material> paint(glm::vec4 color, std::string texture = {}) {
    auto material = std::make_shared<Material>();
    material->color = color;
    material->texture = std::move(texture);
    return material;
}

// The looks every course shares, made once per scene.
struct Palette {
    std::shared_ptr<Material> runway = paint({0.35f, 0.35f, 0.37f, 1.0f}, "runway");
    std::shared_ptr<Material> water = paint({0.2f, 0.45f, 0.75f, 1.0f}, "water");
    std::shared_ptr<Material> city = paint({0.5f, 0.5f, 0.52f, 1.0f}, "checker");
    std::shared_ptr<Material> tower = paint({0.9f, 0.25f, 0.2f, 1.0f}, "checker");
    std::shared_ptr<Material> hill = paint({0.3f, 0.55f, 0.25f, 1.0f}, "grass");
    std::shared_ptr<Material> balloon = paint({1.0f, 0.75f, 0.1f, 1.0f});
    std::shared_ptr<Material> red = paint({1.0f, 0.1f, 0.1f, 1.0f});
    std::shared_ptr<Material> green = paint({0.1f, 1.0f, 0.2f, 1.0f});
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
    sense.size = vec(box.size);
    sense.isTrigger = true;
    return o;
}

// Something to see: a unit mesh stretched to the box.
SceneObject& prop(Scene& scene, SceneObject& parent, std::string name, const Box& box,
                  MeshKind mesh, const std::shared_ptr<Material>& material) {
    SceneObject& o = scene.create(std::move(name), &parent);
    o.transform().localPosition = vec(box.centre);
    o.transform().localScale = vec(box.size);
    o.add<MeshRenderer>(mesh, material);
    return o;
}

template <class Zone>
Zone& withSound(SceneObject& o, const AudioClip* clip) {
    Zone& z = o.add<Zone>();
    z.planeairportnear = clip;
    z.planesource = &o.add<AudioSource>();
    return z;
}

std::string numbered(const char* stem, std::size_t i) {
    return stem + std::to_string(i + 1);
}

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
    const float m = course.markerSize;
    for (std::size_t i = 0; i < course.waypoints.size(); ++i) {
        SceneObject& marker =
            zone(scene, group, numbered("waypoint", i), Box{course.waypoints[i], {m, m, m}});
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
        const auto& material = obstacle.kind == LevelCourse::ObstacleKind::Tower ? look.tower
                               : balloon                                         ? look.balloon
                                                                                 : look.hill;
        SceneObject& o = prop(scene, group, numbered("obstacle", i), obstacle.box,
                              balloon ? MeshKind::Sphere : MeshKind::Box, material);
        o.setTag(std::string(tags::kEnemy));
        o.add<BoxCollider>();
        o.add<Colliderfail>();
    }
}

void buildLowAltitude(Scene& scene, SceneObject& group, const LevelCourse& course,
                      const Palette& look) {
    for (std::size_t i = 0; i < course.lowAltitude.size(); ++i) {
        const LevelCourse::LowArea& area = course.lowAltitude[i];
        SceneObject& o = zone(scene, group, numbered("trigerlowalitude", i), area.box);
        o.add<trigerlowalitude>();
        const Box surface{{0.0f, 0.05f - area.box.centre.y, 0.0f},
                          {area.box.size.x, 0.1f, area.box.size.z}};
        prop(scene, o, "surface", surface, MeshKind::Box,
             area.surface == LevelCourse::Surface::Water ? look.water : look.city);
    }
}

void buildArrival(Scene& scene, SceneObject& group, const LevelCourse& course, const Palette& look,
                  const Sounds& sounds) {
    withSound<trigerforspeedslow>(zone(scene, group, "trigerforspeedslow", course.slowDownZone()),
                                  sounds.slowdown);

    // Solid, so a touchdown registers as a contact with the runway.
    SceneObject& runway =
        prop(scene, group, "arrivalrunway", course.arrivalRunway(), MeshKind::Box, look.runway);
    runway.add<BoxCollider>();
    runway.add<collision>();

    zone(scene, group, "trigerlevelcomplte", course.landingZone()).add<trigerlevelcomplte>();

    // Threshold lights: the red lamp burns and the green stays dark; passing them is only logged.
    SceneObject& threshold = zone(scene, group, "threshold", course.thresholdMarker());
    const Box lamp{{0.0f, -3.5f, 0.0f}, {1.0f, 1.0f, 1.0f}};
    trigerenter& lights = threshold.add<trigerenter>();
    lights.Redobject = &prop(scene, threshold, "red", lamp, MeshKind::Sphere, look.red);
    lights.greenobject = &prop(scene, threshold, "green", lamp, MeshKind::Sphere, look.green);
}

}  // namespace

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
    }
}

}  // namespace ws
