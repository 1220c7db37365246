#pragma once

#include <string_view>

#include <glm/vec3.hpp>

namespace ws {
class Aircraft;
class Collider;
class Component;
class Scene;
class SceneObject;
class ScrollBar;
class ThrottleInput;
}  // namespace ws

namespace ws::sim {

// The lookups scripts rely on, in one place so that every command and value path finds "the
// first component of a class" or "the active aircraft" by the same rule. Results are only good
// until the scene changes; callers use them at once.
class SceneQueries {
  public:
    // The first component of that class on an object active in hierarchy (hierarchy order),
    // else the first at all.
    static Component* component(const Scene& scene, std::string_view className);
    static Component* componentOn(const SceneObject& object, std::string_view className);
    // The first object active in hierarchy that carries a component of that class.
    static SceneObject* activeCarrier(const Scene& scene, std::string_view className);
    static Collider* collider(const SceneObject& object);
    // A zone: a scene object by name, else the active carrier of a component of that class.
    static SceneObject* zone(const Scene& scene, std::string_view name);
    static glm::vec3 centre(const Collider& collider);
    // A point beyond every collider of the scene.
    static glm::vec3 farAway(const Scene& scene);

    static Aircraft* activeAircraft(const Scene& scene);
    // The throttle lever that feeds the aircraft, else the first lever of the scene.
    static ThrottleInput* throttleLever(const Scene& scene, const Aircraft* aircraft);
    static ScrollBar* throttleBar(const ThrottleInput& lever);
};

}  // namespace ws::sim
