#include "sim/queries/SceneQueries.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/flight/Aircraft.h"
#include "engine/flight/ThrottleInput.h"
#include "engine/physics/Collider.h"
#include "engine/ui/ScrollBar.h"

namespace ws::sim {

Component* SceneQueries::componentOn(const SceneObject& object, std::string_view className) {
    return object.findComponent(className);
}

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

SceneObject* SceneQueries::activeCarrier(const Scene& scene, std::string_view className) {
    SceneObject* found = nullptr;
    scene.forEach([&](SceneObject& o) {
        if (!found && o.activeInHierarchy() && o.findComponent(className)) {
            found = &o;
        }
    });
    return found;
}

Collider* SceneQueries::collider(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (auto* typed = dynamic_cast<Collider*>(c.get())) {
            return typed;
        }
    }
    return nullptr;
}

SceneObject* SceneQueries::zone(const Scene& scene, std::string_view name) {
    if (SceneObject* byName = scene.find(name)) {
        return byName;
    }
    return activeCarrier(scene, name);
}

glm::vec3 SceneQueries::centre(const Collider& collider) {
    const Aabb box = collider.worldShape().bounds();
    return (box.min + box.max) * 0.5f;
}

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

Aircraft* SceneQueries::activeAircraft(const Scene& scene) {
    Aircraft* found = nullptr;
    scene.forEach([&](SceneObject& o) {
        if (!found && o.activeInHierarchy()) {
            found = o.get<Aircraft>();
        }
    });
    return found;
}

ThrottleInput* SceneQueries::throttleLever(const Scene& scene, const Aircraft* aircraft) {
    ThrottleInput* feeding = nullptr;
    ThrottleInput* first = nullptr;
    scene.forEach([&](SceneObject& o) {
        if (feeding) {
            return;
        }
        if (auto* lever = o.get<ThrottleInput>()) {
            if (aircraft && lever->aircraft == aircraft) {
                feeding = lever;
            } else if (!first) {
                first = lever;
            }
        }
    });
    return feeding ? feeding : first;
}

ScrollBar* SceneQueries::throttleBar(const ThrottleInput& lever) {
    return lever.scrollBar ? lever.scrollBar : lever.object().get<ScrollBar>();
}

}  // namespace ws::sim
