#include "frontend/render/SceneDrawing.h"

#include "frontend/render/TitleCard.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/flight/Aircraft.h"
#include "engine/flight/AutopilotLaw.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "levels/LevelCourses.h"
#include "progress/Levelsslection.h"
#include "shared/LevelNumber.h"
#include "shared/SceneNames.h"
#include "shared/Tags.h"
#include "zones/oncollsionenterfail.h"

namespace ws::frontend {
namespace {

// High enough to see over the panel to the nose and the horizon ahead.
const glm::vec3 kCockpitSeat{0.0f, 0.7f, 1.2f};
constexpr double kShakeSeconds = 0.9;
constexpr float kCrashPullBack = 22.0f;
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
    return MeshKind::Box;
}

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
        item.world = kMirror * glm::translate(glm::mat4(1.0f), shape.box.center) *
                     glm::mat4(shape.box.axes) *
                     glm::scale(glm::mat4(1.0f), 2.0f * shape.box.halfExtents);
    } else {
        item.kind = MeshKind::Sphere;
        item.world = kMirror * glm::scale(glm::translate(glm::mat4(1.0f), shape.ball.center),
                                          glm::vec3(2.0f * shape.ball.radius));
    }
    draw.meshes.push_back(item);
}

MeshItem part(const glm::mat4& frame, MeshKind kind, glm::vec3 at, glm::vec3 size, glm::vec4 colour,
              const glm::quat& turn = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    MeshItem item;
    item.kind = kind;
    item.world = frame * glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(turn) *
                 glm::scale(glm::mat4(1.0f), size);
    item.colour = colour;
    return item;
}

bool isAircraftPart(const SceneObject& object) {
    const SceneObject* parent = object.parent();
    return parent != nullptr && parent->get<Aircraft>() != nullptr;
}

/// A runway's markings run along its longest side; see the shader's runway pattern.
glm::vec2 runwayTiling(const Transform& t) {
    const glm::vec3 s = glm::abs(t.lossyScale());
    const float length = std::max({s.x, s.y, s.z});
    const bool alongX = s.x >= length;
    const float width = std::max(alongX ? s.z : s.x, 1.0f);
    return {alongX ? -1.0f : 1.0f, length / width};
}

template <class Runway>
void noteRunway(const Transform& t, std::vector<Runway>& runways) {
    const glm::vec3 s = glm::abs(t.lossyScale());
    const bool alongX = s.x >= s.z;
    const glm::vec3 length = alongX ? t.right() * s.x : t.forward() * s.z;
    const glm::vec3 across = alongX ? t.forward() : t.right();
    runways.push_back(
        {t.position() + t.up() * (s.y * 0.5f), length * 0.5f, across, (alongX ? s.z : s.x) * 0.5f});
}

}  // namespace

void SceneDrawing::translate(const Scene& scene, ViewMode mode, DrawList& draw) {
    draw.clear();
    solids_.clear();
    runways_.clear();
    beacons_.clear();
    lowLight_ = false;
    const double now = scene.engine().clock().realTime();
    const double dt = std::clamp(now - lastTime_, 0.0, 0.1);
    lastTime_ = now;
    dressFor(scene);
    const bool dressed = dressing_.seed().has_value();
    draw.environment = Environment{};
    if (dressed) {
        draw.environment.fogStart = 400.0f;
        draw.environment.fogEnd = 5200.0f;
        draw.environment.showGround = false;
        draw.dressing = &dressing_;
        draw.dressingWorld = kMirror;
    }

    const Camera* camera = nullptr;
    const Aircraft* aircraft = nullptr;
    bool crashed = false;
    glm::vec3 lo(1e9f), hi(-1e9f);
    scene.forEach([&](const SceneObject& object) {
        if (!object.activeInHierarchy()) {
            return;
        }
        // The aircraft are drawn from their own model below, not from their box parts.
        if (isAircraftPart(object)) {
            if (const auto* fail = object.get<oncollsionenterfail>()) {
                crashed = crashed || fail->crashed();
            }
            return;
        }
        const Light* light = nullptr;
        std::size_t firstMesh = draw.meshes.size();
        for (const auto& component : object.components()) {
            const Component* c = component.get();
            if (!c->enabled()) {
                continue;
            }
            if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
                // The land replaces the flat ground slab of the dressing.
                if (!mesh->visible || (dressed && object.name() == "ground")) {
                    continue;
                }
                const Material& material = mesh->sharedMaterial();
                MeshItem item;
                item.kind = shapeOf(mesh->mesh);
                item.world = kMirror * object.transform().worldMatrix();
                item.pattern = patternOf(material.texture);
                item.colour = material.texture == "checker"
                                  ? material.color
                                  : untintedColour(item.pattern, material.color);
                item.textureOffset = material.textureOffset();
                item.textureTiling = item.pattern == SurfacePattern::RunwayStripes
                                         ? runwayTiling(object.transform())
                                         : material.textureScale();
                item.translucent = material.color.a < 0.99f;
                // A grassy obstacle is a hill: drawn rounded inside the box it fills.
                if (item.kind == MeshKind::Box && material.texture == "grass" &&
                    object.tag() == tags::kEnemy) {
                    item.kind = MeshKind::Mound;
                }
                if (item.kind == MeshKind::Box && object.tag() == tags::kEnemy) {
                    dressObstacle(object, material.texture, item);
                }
                draw.meshes.push_back(item);
                if (item.pattern == SurfacePattern::RunwayStripes) {
                    noteRunway(object.transform(), runways_);
                }
                const glm::vec3 at = object.transform().position();
                if (item.kind != MeshKind::Plane) {
                    lo = glm::min(lo, at);
                    hi = glm::max(hi, at);
                }
                if (object.tag() == tags::kEnemy) {
                    const glm::vec3 half = glm::abs(object.transform().lossyScale()) * 0.5f;
                    solids_.push_back({at - half, at + half});
                }
            } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c)) {
                Billboard b;
                b.position = mirrored(object.transform().position());
                b.size = sprite->size;
                b.tint = sprite->color;
                // A marker the aircraft flies through is a hoop as wide as its zone.
                const auto* zone = object.get<BoxCollider>();
                const bool hoop = zone != nullptr && zone->isTrigger;
                if (hoop) {
                    b.size = glm::vec2(zone->size.x * glm::abs(object.transform().lossyScale().x));
                }
                b.shape = hoop ? BillboardShape::Ring : BillboardShape::Square;
                draw.billboards.push_back(b);
                // A halo in the same tint makes a marker's colour readable from afar.
                b.size *= 1.8f;
                b.tint.a *= 0.35f;
                b.shape = BillboardShape::Glow;
                draw.billboards.push_back(b);
            } else if (const auto* l = dynamic_cast<const Light*>(c)) {
                light = l;
            } else if (const auto* collider = dynamic_cast<const Collider*>(c)) {
                glm::vec4 colour;
                if (collider->isTrigger && zoneColour(object, colour)) {
                    addZone(*collider, colour, draw);
                }
            } else if (const auto* cam = dynamic_cast<const Camera*>(c)) {
                if (camera == nullptr && cam->isMain) {
                    camera = cam;
                }
            } else if (const auto* plane = dynamic_cast<const Aircraft*>(c)) {
                if (aircraft == nullptr) {
                    aircraft = plane;
                }
            }
        }
        if (light != nullptr && light->range <= 0.0f) {
            // A light with no reach is the level's sun or moon, far off in its direction.
            const glm::vec3 towards = mirrored(object.transform().position());
            const Environment sky = Environment::forSky(object.name(), towards, light->color,
                                                        std::max(light->intensity, 0.0f));
            draw.environment = sky;
            draw.environment.showGround = !dressed;
            lowLight_ = object.name() != "skyday";
        } else if (light != nullptr) {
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
                glow.size = glm::vec2(std::clamp(light->range * 0.25f, 0.6f, 6.0f));
                glow.tint = glm::vec4(light->color, std::min(intensity, 1.0f));
                glow.shape = BillboardShape::Glow;
                draw.billboards.push_back(glow);
            }
        }
    });

    sawCamera_ = camera != nullptr;
    sawAircraft_ = aircraft != nullptr;
    // The splash is a title card: the aircraft idling on the runway and the windsock beside it.
    const bool titleCard = scene.name() == scenes::kSplash;
    const float titleGround =
        titleCard
            ? std::max(dressing_.heightAt(TitleCard::kAircraftAt.x, TitleCard::kAircraftAt.z), 0.0f)
            : 0.0f;
    if (titleCard) {
        propellerTurn_ = std::fmod(propellerTurn_ + dt * 6.0, 2.0 * 3.14159265358979);
        addAircraft(TitleCard::aircraftFrame(titleGround), false,
                    static_cast<float>(propellerTurn_), draw);
        TitleCard::addProps(now, titleGround, draw);
    }
    if (aircraft != nullptr) {
        const SceneObject& plane = aircraft->object();
        const bool transport =
            plane.get<BoxCollider>() != nullptr && plane.get<BoxCollider>()->size.x > 12.0f;
        // Idling, the propeller turns slowly enough to see; at full throttle it is a blur.
        propellerTurn_ += dt * (6.0 + 60.0 * std::clamp(aircraft->inputs().throttle, 0.0f, 1.0f));
        propellerTurn_ = std::fmod(propellerTurn_, 2.0 * 3.14159265358979);
        if (mode != ViewMode::Cockpit) {
            addAircraft(kMirror * plane.transform().worldMatrix(), transport,
                        static_cast<float>(propellerTurn_), draw);
        } else {
            addCockpit(plane, draw);
        }
        addShadow(plane, transport ? 14.0f : 10.0f, draw);
        if (crashed && crashedAt_ < 0.0) {
            crashedAt_ = now;
        }
    }
    if (!crashed) {
        crashedAt_ = -1.0;
    }

    if (mode == ViewMode::Cockpit && aircraft != nullptr) {
        const Transform& t = aircraft->object().transform();
        const glm::quat r = t.rotation();
        draw.camera = viewFrom(t.position() + r * kCockpitSeat, r, 70.0f);
    } else if (camera != nullptr) {
        const Transform& t = camera->object().transform();
        draw.camera = viewFrom(t.position(), t.rotation(), camera->fieldOfView);
    } else if (titleCard) {
        draw.camera = TitleCard::camera(titleGround);
    } else if (lo.x <= hi.x) {
        // No camera (menus): look over what the scene holds from a raised corner.
        const glm::vec3 centre = (lo + hi) * 0.5f;
        const float reach = std::max(glm::length(hi - lo), 20.0f);
        draw.camera = CameraView::lookingAt(
            mirrored(centre + glm::vec3(0.6f, 0.35f, -0.8f) * reach), mirrored(centre), 55.0f);
    } else {
        // An empty world: a calm view over the fields towards the horizon.
        draw.camera = CameraView::lookingAt({0.0f, 6.0f, 0.0f}, {0.0f, 9.0f, 100.0f}, 55.0f);
    }
    draw.camera.nearPlane = 0.3f;
    draw.camera.farPlane = dressed ? 9000.0f : 3000.0f;
    if (mode != ViewMode::Cockpit) {
        if (crashed && aircraft != nullptr) {
            // The chase camera backs off and rises a little as the wreck burns, so the fire, the
            // smoke and what was hit come into view.
            const float t = std::clamp(static_cast<float>((now - crashedAt_) / 1.2), 0.0f, 1.0f);
            const float ease = t * (2.0f - t);
            draw.camera.position +=
                draw.camera.orientation * glm::vec3(0.0f, 0.3f, 1.0f) * (kCrashPullBack * ease);
        }
        keepCameraClear(draw);
    }
    addBeacons(now, draw);
    if (lowLight_) {
        addRunwayLights(draw);
    }
    // The lights answer the aircraft's height on the approach, not the chase camera's.
    addApproachLights(aircraft != nullptr ? aircraft->object().transform().position()
                                          : mirrored(draw.camera.position),
                      draw);
    if (crashed && aircraft != nullptr) {
        addCrash(
            wreckFire(aircraft->object().transform().position(), mirrored(draw.camera.position)),
            now - crashedAt_, draw);
    }
    if (crashed && now - crashedAt_ < kShakeSeconds) {
        // A short, fading shake at the moment of the crash.
        const double t = now - crashedAt_;
        const float fade = static_cast<float>(1.0 - t / kShakeSeconds);
        const float k = static_cast<float>(t);
        draw.camera.position +=
            fade * 0.9f *
            glm::vec3(std::sin(k * 71.0f), std::sin(k * 53.0f + 1.3f), std::sin(k * 61.0f + 2.1f));
    }
}

void SceneDrawing::dressFor(const Scene& scene) {
    const std::string& name = scene.name();
    const int level = Levelsslection::LevelSelected;
    if (name == "level1" && levels::isLevel(level)) {
        if (dressedLevel_ == level) {
            return;
        }
        dressedLevel_ = level;
        {
            const LevelCourse& c = levelCourse(level);
            const LevelCourse::Point d = c.arrivalDirection();
            const LevelCourse::Point t = c.touchdown();
            const LevelCourse::Box runway = c.arrivalRunway();
            const float halfWidth = 0.5f * std::min(runway.size.x, runway.size.z);
            landingDirection_ = {d.x, 0.0f, d.z};
            const glm::vec3 left{-d.z, 0.0f, d.x};
            std::array<glm::vec3, 4> lights{};
            for (std::size_t i = 0; i < lights.size(); ++i) {
                lights[i] = glm::vec3(t.x, runway.centre.y + runway.size.y * 0.5f + 0.6f, t.z) +
                            left * (halfWidth + 12.0f + 9.0f * static_cast<float>(i));
            }
            approachLights_ = lights;
        }
        // The built-up low-altitude areas of the level get blocks of houses.
        cities_.clear();
        cityTops_.clear();
        const LevelCourse& course = levelCourse(level);
        for (const auto& area : course.lowAltitude) {
            if (area.surface == LevelCourse::Surface::City) {
                const auto& b = area.box;
                cities_.emplace_back(b.centre.x - b.size.x * 0.5f, b.centre.z - b.size.z * 0.5f,
                                     b.centre.x + b.size.x * 0.5f, b.centre.z + b.size.z * 0.5f);
                cityTops_.push_back(b.centre.y + b.size.y * 0.5f);
            }
        }
        dressing_.build(TerrainField::forLevel(level), cities_, cityTops_);
    } else if (name == "GamePlay" || name == "Mainmenu" || name == "LevelsMenu" ||
               name == scenes::kSplash) {
        if (dressedLevel_ == 0) {
            return;
        }
        dressedLevel_ = 0;
        approachLights_.reset();
        cities_.clear();
        cityTops_.clear();
        dressing_.build(TerrainField::forAirfield(), cities_, cityTops_);
    }
}

void SceneDrawing::addAircraft(const glm::mat4& frame, bool transport, float spin,
                               DrawList& draw) const {
    const glm::vec4 body =
        transport ? glm::vec4(0.22f, 0.38f, 0.78f, 1) : glm::vec4(0.95f, 0.95f, 0.92f, 1);
    const glm::vec4 trim =
        transport ? glm::vec4(0.72f, 0.74f, 0.78f, 1) : glm::vec4(0.85f, 0.12f, 0.1f, 1);
    const glm::vec4 glass(0.12f, 0.18f, 0.26f, 1);
    const glm::vec4 dark(0.12f, 0.12f, 0.13f, 1);
    const glm::quat axle = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    const glm::quat prop = glm::angleAxis(spin, glm::vec3(0, 0, 1));
    auto& m = draw.meshes;
    if (!transport) {
        m.push_back(part(frame, MeshKind::Fuselage, {0, 0, 0}, {1.25f, 1.35f, 7.4f}, body));
        m.push_back(
            part(frame, MeshKind::AircraftPart, {0, 0.55f, 1.3f}, {1.05f, 0.5f, 1.3f}, glass));
        m.push_back(part(frame, MeshKind::Box, {0, 0.75f, 0.55f}, {10.4f, 0.16f, 1.6f}, trim));
        m.push_back(part(frame, MeshKind::Box, {0, 0.32f, -3.3f}, {3.8f, 0.12f, 0.9f}, trim));
        m.push_back(part(frame, MeshKind::AircraftPart, {0, 0.95f, -3.35f}, {0.14f, 1.35f, 1.1f},
                         trim, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0))));
        for (const float x : {-0.95f, 0.95f}) {
            m.push_back(
                part(frame, MeshKind::Box, {x * 0.6f, -0.55f, 0.9f}, {0.08f, 0.6f, 0.08f}, dark));
            m.push_back(part(frame, MeshKind::Cylinder, {x, -0.82f, 0.9f}, {0.36f, 0.08f, 0.36f},
                             dark, axle));
        }
        m.push_back(
            part(frame, MeshKind::Cylinder, {0, -0.35f, -3.3f}, {0.2f, 0.05f, 0.2f}, dark, axle));
        m.push_back(part(frame, MeshKind::Sphere, {0, 0, 3.72f}, {0.32f, 0.32f, 0.4f}, trim));
        m.push_back(
            part(frame, MeshKind::Propeller, {0, 0, 3.8f}, glm::vec3(2.1f), glm::vec4(1), prop));
        return;
    }
    m.push_back(part(frame, MeshKind::Fuselage, {0, 0.5f, 0}, {2.1f, 2.3f, 11.0f}, body));
    m.push_back(part(frame, MeshKind::AircraftPart, {0, 1.1f, 4.2f}, {1.6f, 0.6f, 1.2f}, glass));
    m.push_back(part(frame, MeshKind::Box, {0, -0.1f, 0.5f}, {14.4f, 0.26f, 2.4f}, trim));
    m.push_back(part(frame, MeshKind::Box, {0, 1.0f, -4.9f}, {5.2f, 0.18f, 1.3f}, trim));
    m.push_back(part(frame, MeshKind::AircraftPart, {0, 2.0f, -4.9f}, {0.2f, 2.2f, 1.6f}, body,
                     glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0))));
    for (const float x : {-3.5f, 3.5f}) {
        m.push_back(part(frame, MeshKind::Fuselage, {x, -0.1f, 1.3f}, {0.95f, 0.95f, 2.6f}, body));
        m.push_back(part(frame, MeshKind::Propeller, {x, -0.1f, 2.7f}, glm::vec3(2.4f),
                         glm::vec4(1), prop));
        m.push_back(part(frame, MeshKind::Cylinder, {x * 0.4f, -0.85f, 0.6f}, {0.55f, 0.12f, 0.55f},
                         dark, axle));
    }
    m.push_back(part(frame, MeshKind::Cylinder, {0, -0.85f, 4.0f}, {0.4f, 0.1f, 0.4f}, dark, axle));
}

void SceneDrawing::addShadow(const SceneObject& plane, float span, DrawList& draw) const {
    const glm::vec3 at = plane.transform().position();
    const float ground = std::max(dressing_.heightAt(at.x, at.z), 0.0f);
    const float height = std::max(at.y - 1.0f - ground, 0.0f);
    const float fade = std::clamp(1.0f - height / 120.0f, 0.0f, 1.0f);
    if (fade <= 0.0f) {
        return;
    }
    glm::vec3 ahead = plane.transform().forward();
    const float yaw = std::atan2(ahead.x, ahead.z);
    MeshItem shadow;
    shadow.kind = MeshKind::Disc;
    shadow.world = kMirror *
                   glm::translate(glm::mat4(1.0f), glm::vec3(at.x, ground + 0.05f, at.z)) *
                   glm::rotate(glm::mat4(1.0f), yaw, glm::vec3(0, 1, 0)) *
                   glm::scale(glm::mat4(1.0f), glm::vec3(span * 1.1f, 1.0f, span * 0.9f));
    shadow.colour = glm::vec4(0.0f, 0.0f, 0.0f, 0.55f * fade);
    shadow.translucent = true;
    shadow.emission = 1.0f;
    draw.meshes.push_back(shadow);
}

glm::vec3 SceneDrawing::wreckFire(glm::vec3 wreck, glm::vec3 eye) const {
    // A wreck inside what it hit burns where it went in: on the way out of the obstacle towards
    // the camera, just clear of the face, so the fire is neither hidden nor off to one side.
    for (const auto& box : solids_) {
        if (!glm::all(glm::greaterThan(wreck, box[0])) || !glm::all(glm::lessThan(wreck, box[1]))) {
            continue;
        }
        const glm::vec3 towards = eye - wreck;
        const float length = glm::length(towards);
        const glm::vec3 d = length > 1e-3f ? towards / length : glm::vec3(0, 1, 0);
        float exit = 1e9f;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(d[i]) > 1e-6f) {
                exit = std::min(exit, ((d[i] > 0.0f ? box[1][i] : box[0][i]) - wreck[i]) / d[i]);
            }
        }
        return wreck + d * (exit + 1.5f);
    }
    return wreck;
}

void SceneDrawing::addCrash(glm::vec3 at, double since, DrawList& draw) const {
    // Fire low and bright at the wreck, smoke rising and spreading downwind above it; each
    // particle's place is a function of time alone, so nothing is kept or allocated.
    constexpr int kFlames = 14;
    constexpr int kPuffs = 22;
    const float t = static_cast<float>(since);
    for (int i = 0; i < kFlames; ++i) {
        const float life = 0.9f;
        const float age = std::fmod(t + static_cast<float>(i) * life / kFlames, life) / life;
        const float a = static_cast<float>(i) * 2.39996f;
        Billboard b;
        b.position = mirrored(
            at + glm::vec3(std::cos(a) * 2.0f * age, 1.0f + age * 5.0f, std::sin(a) * 2.0f * age));
        b.size = glm::vec2(3.5f * (1.0f - age * 0.5f));
        b.tint = glm::vec4(1.0f, 0.45f + 0.35f * (1.0f - age), 0.1f, 0.9f * (1.0f - age));
        b.shape = BillboardShape::Glow;
        draw.billboards.push_back(b);
    }
    for (int i = 0; i < kPuffs; ++i) {
        const float life = 4.0f;
        const float start = static_cast<float>(i) * life / kPuffs;
        if (t < start * 0.25f) {
            continue;  // the first puffs climb out of the fire one after another
        }
        const float age = std::fmod(t + start, life) / life;
        const float a = static_cast<float>(i) * 2.39996f;
        Billboard b;
        b.position = mirrored(at + glm::vec3(std::cos(a) * 3.0f * age + 8.0f * age,
                                             3.0f + age * 28.0f, std::sin(a) * 3.0f * age));
        b.size = glm::vec2(4.0f + 14.0f * age);
        const float grey = 0.18f + 0.3f * age;
        b.tint = glm::vec4(grey, grey, grey, 0.75f * (1.0f - age));
        b.shape = BillboardShape::Puff;
        draw.billboards.push_back(b);
    }
}

void SceneDrawing::addCockpit(const SceneObject& plane, DrawList& draw) const {
    // The panel under the windscreen and the frame around it; the instruments are drawn on the
    // panel by the HUD.
    // The panel faces the pilot, away from the sun most of the time, so it carries a little
    // light of its own rather than reading as a black slab; it is wide enough to fill the view's
    // lower corners.
    const glm::mat4 frame = kMirror * plane.transform().worldMatrix();
    const glm::vec4 panel(0.30f, 0.32f, 0.36f, 1);
    const glm::vec4 strut(0.75f, 0.75f, 0.72f, 1);
    auto& m = draw.meshes;
    m.push_back(part(frame, MeshKind::Box, {0, 0.1f, 2.05f}, {2.3f, 0.5f, 0.12f}, panel));
    m.back().emission = 0.25f;
    for (const float x : {-0.62f, 0.62f}) {
        m.push_back(part(frame, MeshKind::Box, {x, 0.9f, 2.1f}, {0.06f, 1.1f, 0.06f}, strut,
                         glm::angleAxis(glm::radians(x > 0 ? -12.0f : 12.0f), glm::vec3(0, 0, 1))));
    }
    m.push_back(part(frame, MeshKind::Box, {0, 1.42f, 1.9f}, {1.6f, 0.08f, 0.8f}, strut));
}

void SceneDrawing::dressObstacle(const SceneObject& object, std::string_view texture,
                                 MeshItem& item) {
    // The shapes carry their own colours; the box they fill is the one the aircraft hits.
    const std::string_view name = object.name();
    if (texture == "checker") {
        item.kind = MeshKind::Tower;
        const Transform& t = object.transform();
        beacons_.push_back(t.position() + t.up() * (std::abs(t.lossyScale().y) * 0.5f));
    } else if (name.starts_with("bridge")) {
        item.kind =
            name.find("pylon") != std::string_view::npos ? MeshKind::Pylon : MeshKind::BridgeDeck;
        const glm::vec3 s = glm::abs(object.transform().lossyScale());
        if (item.kind == MeshKind::BridgeDeck && s.x > s.z) {
            // The deck's road runs along its longest side.
            item.world =
                item.world * glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
        }
    } else {
        return;
    }
    item.colour = glm::vec4(1.0f);
    item.pattern = SurfacePattern::None;
}

void SceneDrawing::addBeacons(double now, DrawList& draw) const {
    // A red lamp on each mast's top; in low light it also shines as a glow that keeps a few
    // pixels of size far off and pulses slowly, as an obstruction light does.
    const glm::vec3 eye = mirrored(draw.camera.position);
    const float pulse = 0.75f + 0.25f * static_cast<float>(std::sin(now * 3.0));
    for (const glm::vec3& top : beacons_) {
        const glm::vec3 at = top + glm::vec3(0.0f, 1.2f, 0.0f);
        MeshItem lamp;
        lamp.kind = MeshKind::Sphere;
        lamp.world = kMirror * glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(2.4f));
        lamp.colour = {1.0f, 0.12f, 0.08f, 1.0f};
        lamp.emission = 1.0f;
        draw.meshes.push_back(lamp);
        if (lowLight_) {
            Billboard glow;
            glow.position = mirrored(at);
            glow.size = glm::vec2(std::max(12.0f, glm::distance(at, eye) * 0.03f));
            glow.tint = {1.0f, 0.15f, 0.08f, 0.9f * pulse};
            glow.shape = BillboardShape::Glow;
            draw.billboards.push_back(glow);
        }
    }
}

void SceneDrawing::addRunwayLights(DrawList& draw) const {
    // A lamp every 50 m just off each edge, as a warm glow that keeps a few pixels of size far
    // off, so the runway's outline reads from the approach.
    constexpr float kSpacing = 50.0f;
    constexpr float kLampSize = 2.0f;
    constexpr float kPixelsAway = 0.003f;  // of the distance: about 2 px at 720 lines
    const glm::vec3 eye = mirrored(draw.camera.position);
    for (const Runway& r : runways_) {
        const float length = 2.0f * glm::length(r.halfLength);
        const int lamps = std::max(2, static_cast<int>(length / kSpacing) + 1);
        const glm::vec3 start = r.top - r.halfLength + glm::vec3(0.0f, 0.35f, 0.0f);
        const glm::vec3 step = r.halfLength * (2.0f / static_cast<float>(lamps - 1));
        for (int i = 0; i < lamps; ++i) {
            for (const float side : {-1.0f, 1.0f}) {
                const glm::vec3 at =
                    start + step * static_cast<float>(i) + r.across * (side * (r.halfWidth + 1.5f));
                Billboard lamp;
                lamp.position = mirrored(at);
                lamp.size = glm::vec2(std::max(kLampSize, glm::distance(at, eye) * kPixelsAway));
                lamp.tint = {1.0f, 0.86f, 0.55f, 0.95f};
                lamp.shape = BillboardShape::Glow;
                draw.billboards.push_back(lamp);
            }
        }
    }
}

void SceneDrawing::addApproachLights(glm::vec3 eye, DrawList& draw) const {
    if (!approachLights_) {
        return;
    }
    // Each light turns white above its own angle: the one nearest the runway half a degree
    // above the glide path, the farthest half a degree below.
    constexpr float kSettings[] = {0.5f, 0.17f, -0.17f, -0.5f};
    const glm::vec3 camera = mirrored(draw.camera.position);
    for (std::size_t i = 0; i < approachLights_->size(); ++i) {
        const glm::vec3 at = (*approachLights_)[i];
        const glm::vec3 to = eye - at;
        const float before = -(to.x * landingDirection_.x + to.z * landingDirection_.z);
        if (before <= 0.0f) {
            return;  // past the lights: they face the approach only
        }
        const float angle = glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z)));
        const bool white = angle > AutopilotLaw::kGlideDegrees + kSettings[i];
        Billboard lamp;
        lamp.position = mirrored(at);
        lamp.size = glm::vec2(std::max(3.0f, glm::distance(at, camera) * 0.012f));
        lamp.tint = white ? glm::vec4(1.0f, 1.0f, 0.95f, 1.0f) : glm::vec4(1.0f, 0.1f, 0.08f, 1.0f);
        lamp.shape = BillboardShape::Glow;
        draw.billboards.push_back(lamp);
    }
}

void SceneDrawing::keepCameraClear(DrawList& draw) const {
    // Scene axes for the tests, renderer axes for the camera.
    glm::vec3 p = mirrored(draw.camera.position);
    constexpr float kRoom = 2.5f;
    for (const auto& box : solids_) {
        const glm::vec3 lo = box[0] - glm::vec3(kRoom);
        const glm::vec3 hi = box[1] + glm::vec3(kRoom);
        if (glm::all(glm::greaterThan(p, lo)) && glm::all(glm::lessThan(p, hi))) {
            // Out through the nearest face, the top counting double so it is preferred.
            const float up = (hi.y - p.y) * 0.5f;
            const float sides[] = {p.x - lo.x, hi.x - p.x, p.z - lo.z, hi.z - p.z};
            const float least = *std::min_element(std::begin(sides), std::end(sides));
            if (up <= least) {
                p.y = hi.y;
            } else if (least == sides[0]) {
                p.x = lo.x;
            } else if (least == sides[1]) {
                p.x = hi.x;
            } else if (least == sides[2]) {
                p.z = lo.z;
            } else {
                p.z = hi.z;
            }
        }
    }
    p.y = std::max(p.y, std::max(dressing_.heightAt(p.x, p.z), 0.0f) + 1.5f);
    draw.camera.position = mirrored(p);
}

}  // namespace ws::frontend
