/*
 * Finds objects and components in a scene by the names a script uses. Lookups come in two kinds:
 * those that go through pick() throw AmbiguousName when several candidates fit equally well, while
 * the others settle for the first match in the scene's order. Collecting candidates is separate
 * from picking one, so a caller can fill a vector of its own and choose from it later. A lookup
 * that finds nothing returns null and does not throw.
 */
#include "sim/queries/SceneQueries.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/flight/Aircraft.h"
#include "engine/flight/ThrottleInput.h"
#include "engine/physics/Collider.h"
#include "engine/ui/ScrollBar.h"
#include "sim/queries/AmbiguousName.h"

namespace ws::sim {

namespace {

// The one candidate meant: the only one, else the only one active in hierarchy. Counted first,
// so a script reading the same value every frame allocates nothing until a name is ambiguous.
template <class T, class ObjectOf>
T* pick(const std::vector<T*>& found, std::string_view what, std::string_view whatOf,
        std::string_view name, ObjectOf objectOf) {
    // A single match is returned even if it is inactive; activity only matters for choosing
    // between several.
    if (found.size() <= 1) {
        return found.empty() ? nullptr : found.front();
    }
    // With three matches of which one is active, that one is returned. With two active, the error
    // lists those two; with none active, it lists all three as inactive.
    T* onlyActive = nullptr;
    std::size_t activeCount = 0;
    for (T* candidate : found) {
        if (objectOf(*candidate).activeInHierarchy()) {
            onlyActive = candidate;
            ++activeCount;
        }
    }
    if (activeCount == 1) {
        return onlyActive;
    }
    // Collected in a second pass, so the list is only built once the lookup is certain to fail.
    std::vector<T*> active;
    for (T* candidate : found) {
        if (objectOf(*candidate).activeInHierarchy()) {
            active.push_back(candidate);
        }
    }
    const std::vector<T*>& listed = active.empty() ? found : active;
    std::string message = "\"";
    message.append(name);
    message.append("\" names ");
    message.append(std::to_string(listed.size()));
    message.append(active.empty() ? " inactive " : " active ");
    message.append(what);
    message.append(whatOf);
    message.append(":");
    for (T* candidate : listed) {
        message.append(" ");
        message.append(objectOf(*candidate).path());
    }
    message.append(" (name one by its parent/child path)");
    throw AmbiguousName(message);
}

}  // namespace

SceneObject* SceneQueries::object(const Scene& scene, std::string_view path) {
    bool only = false;
    return object(scene, path, only);
}

// The flag is true when exactly one object matched, before activity is considered. One active
// object among three matches is still returned, but the flag is false, as the answer then depends
// on which objects are active.
SceneObject* SceneQueries::object(const Scene& scene, std::string_view path, bool& only) {
    std::vector<SceneObject*> found;
    objects(scene, path, found);
    only = found.size() == 1;
    return pickObject(found, path);
}

// The first part of the path may match an object at any depth; each later part must name a child
// of the object before it. For "A/B/C", every object named A is tried, and those without a B that
// has a C drop out.
void SceneQueries::objects(const Scene& scene, std::string_view path,
                           std::vector<SceneObject*>& found) {
    found.clear();
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    scene.forEach([&](SceneObject& o) {
        if (o.name() != first) {
            return;
        }
        SceneObject* current = &o;
        // Without the test for no slash, adding one to npos would wrap round to 0 and the whole
        // path would be walked again below the object. The same test in the loop lets the last
        // part end it.
        std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
        while (current && !rest.empty()) {
            const std::size_t next = rest.find('/');
            current = current->child(rest.substr(0, next));
            rest = next == std::string_view::npos ? "" : rest.substr(next + 1);
        }
        if (current) {
            found.push_back(current);
        }
    });
}

SceneObject* SceneQueries::pickObject(const std::vector<SceneObject*>& found,
                                      std::string_view path) {
    return pick(found, "objects", "", path, [](SceneObject& o) -> SceneObject& { return o; });
}

// Despite its name this can return an inactive component, when it is the only one in the scene.
Component* SceneQueries::liveComponent(const Scene& scene, std::string_view className) {
    std::vector<Component*> found;
    components(scene, className, found);
    return pickComponent(found, className);
}

// Takes at most one component from each object, so an object carrying the class twice is one
// candidate.
void SceneQueries::components(const Scene& scene, std::string_view className,
                              std::vector<Component*>& found) {
    found.clear();
    scene.forEach([&](SceneObject& o) {
        if (Component* c = o.findComponent(className)) {
            found.push_back(c);
        }
    });
}

Component* SceneQueries::pickComponent(const std::vector<Component*>& found,
                                       std::string_view className) {
    // The class name is passed twice, as the name looked up and as the end of the phrase, giving
    // "X" names 2 active carriers of X.
    return pick(found, "carriers of ", className, className,
                [](Component& c) -> SceneObject& { return c.object(); });
}

Component* SceneQueries::componentOn(const SceneObject& object, std::string_view className) {
    return object.findComponent(className);
}

// The lenient counterpart of liveComponent: it never reports ambiguity. The first component on an
// active object wins, else the first one met. The walk cannot be stopped early, so once an active
// one is found the remaining visits return at once.
Component* SceneQueries::component(const Scene& scene, std::string_view className) {
    Component* active = nullptr;
    Component* any = nullptr;
    scene.forEach([&](SceneObject& o) {
        if (active) {
            return;
        }
        if (Component* c = o.findComponent(className)) {
            if (o.activeInHierarchy()) {
                active = c;
            } else if (!any) {
                any = c;
            }
        }
    });
    return active ? active : any;
}

// Unlike component(), this does not fall back to an inactive object, so null can also mean that
// all carriers are inactive.
SceneObject* SceneQueries::activeCarrier(const Scene& scene, std::string_view className) {
    SceneObject* found = nullptr;
    scene.forEach([&](SceneObject& o) {
        if (!found && o.activeInHierarchy() && o.findComponent(className)) {
            found = &o;
        }
    });
    return found;
}

// The cast accepts any class derived from Collider; with several on one object, the first in
// component order is used.
Collider* SceneQueries::collider(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (auto* typed = dynamic_cast<Collider*>(c.get())) {
            return typed;
        }
    }
    return nullptr;
}

// An object's name or path takes precedence over a class name, so the class is only tried when no
// object matches. Either step can throw AmbiguousName.
SceneObject* SceneQueries::zone(const Scene& scene, std::string_view name) {
    if (SceneObject* byName = object(scene, name)) {
        return byName;
    }
    Component* carried = liveComponent(scene, name);
    return carried ? &carried->object() : nullptr;
}

// This is the middle of the world bounding box: corners (0, 0, 0) and (10, 4, 6) give (5, 2, 3).
glm::vec3 SceneQueries::centre(const Collider& collider) {
    const Aabb box = collider.worldShape().bounds();
    return (box.min + box.max) * 0.5f;
}

// Colliders on inactive objects count too. The reach starts at zero and so never goes negative: a
// largest corner of (500, 80, -20) becomes (500, 80, 0), and the result is (10500, 10080, 10000).
glm::vec3 SceneQueries::farAway(const Scene& scene) {
    glm::vec3 reach{0.0f};
    scene.forEach([&](SceneObject& o) {
        for (const auto& c : o.components()) {
            if (auto* col = dynamic_cast<const Collider*>(c.get())) {
                reach = glm::max(reach, col->worldShape().bounds().max);
            }
        }
    });
    // Far above and beyond, so nothing on or near the ground is touched on the way out.
    return reach + glm::vec3(10000.0f);
}

// An active object without an Aircraft leaves the result null, so the search goes on to the next
// one.
Aircraft* SceneQueries::activeAircraft(const Scene& scene) {
    Aircraft* found = nullptr;
    scene.forEach([&](SceneObject& o) {
        if (!found && o.activeInHierarchy()) {
            found = o.get<Aircraft>();
        }
    });
    return found;
}

// A lever linked to the given aircraft wins wherever it comes in the walk. Otherwise the first
// lever met is used, even if it is linked to another aircraft or its object is inactive; a null
// aircraft always leads to this fallback.
ThrottleInput* SceneQueries::throttleLever(const Scene& scene, const Aircraft* aircraft) {
    ThrottleInput* feeding = nullptr;
    ThrottleInput* first = nullptr;
    scene.forEach([&](SceneObject& o) {
        if (feeding) {
            return;
        }
        if (auto* lever = o.get<ThrottleInput>()) {
            if (aircraft && lever->aircraft.get() == aircraft) {
                feeding = lever;
            } else if (!first) {
                first = lever;
            }
        }
    });
    return feeding ? feeding : first;
}

// A bar linked to the lever takes precedence over one on the lever's own object.
ScrollBar* SceneQueries::throttleBar(const ThrottleInput& lever) {
    return lever.scrollBar ? lever.scrollBar.get() : lever.object().get<ScrollBar>();
}

}  // namespace ws::sim
