#pragma once

#include <string_view>
#include <vector>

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
//
// Scripts name objects and component classes; the level scene holds a copy of each zone in every
// level's group, with only the played level's copies active. So a name resolves to the one
// instance active in hierarchy; with one candidate in all, to that one. Several active, or none
// active among several, throw AmbiguousName listing the candidates' paths.
class SceneQueries {
  public:
    // An object by name or parent/child path, by the rule above; nullptr when none matches.
    static SceneObject* object(const Scene& scene, std::string_view path);
    // The same, telling whether it was the only candidate, an answer that then holds while the
    // scene's objects stay as they are (no matter which are active).
    static SceneObject* object(const Scene& scene, std::string_view path, bool& only);
    // A component of that class, by the rule above; nullptr when the scene holds none.
    static Component* liveComponent(const Scene& scene, std::string_view className);
    // The same in two halves, for callers that keep the candidates while the scene's version
    // holds: every object the path names (or the first component of that class on each object),
    // in hierarchy order, replacing `found`; then the one of them meant by the rule above.
    static void objects(const Scene& scene, std::string_view path,
                        std::vector<SceneObject*>& found);
    static SceneObject* pickObject(const std::vector<SceneObject*>& found, std::string_view path);
    static void components(const Scene& scene, std::string_view className,
                           std::vector<Component*>& found);
    static Component* pickComponent(const std::vector<Component*>& found,
                                    std::string_view className);
    // The first component of that class on an object active in hierarchy (hierarchy order),
    // else the first at all.
    static Component* component(const Scene& scene, std::string_view className);
    static Component* componentOn(const SceneObject& object, std::string_view className);
    // The first object active in hierarchy that carries a component of that class.
    static SceneObject* activeCarrier(const Scene& scene, std::string_view className);
    static Collider* collider(const SceneObject& object);
    // A zone: a scene object by name, else the carrier of a component of that class, both by
    // the rule above.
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
