/*
 * Keeps an object's place in the hierarchy, its active flag and its components. Scene creates and
 * erases objects and links them to their parents, while changes of activity and newly attached
 * components are passed on to the engine.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace ws {

SceneObject::SceneObject(Scene& scene, std::string name, SceneObject* parent)
    : scene_(scene), name_(std::move(name)), parent_(parent), transform_(*this) {
    // A new object is active itself, so its parent alone decides. Adding it to the parent's
    // children is left to Scene::create.
    activeInHierarchy_ = parent_ ? parent_->activeInHierarchy_ : true;
}

SceneObject::~SceneObject() = default;

Engine& SceneObject::engine() const {
    return scene_.engine();
}

void SceneObject::setActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    activeSelf_ = active;
    scene_.engine().refreshActivity(*this);
}

SceneObject* SceneObject::child(std::string_view childName) const {
    for (SceneObject* c : children_) {
        if (c->name_ == childName) {
            return c;
        }
    }
    return nullptr;
}

// Siblings of the same name share one path, and Scene::find then returns the first of them.
std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

// Compares the class name only, whereas get also accepts a component derived from the class asked
// for.
Component* SceneObject::findComponent(std::string_view className) const {
    for (const auto& c : components_) {
        if (c->classInfo().name == className) {
            return c.get();
        }
    }
    return nullptr;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    component->engine_ = &scene_.engine();
    component->objectActive_ = activeInHierarchy_;
    // Taken before the move, which leaves the pointer null. The back links and the active flag are
    // set first so that the engine receives a fully connected component.
    Component& c = *component;
    if (components_.empty()) {
        // Most objects carry one or two: room for both at once saves a scene load a reallocation
        // per object.
        components_.reserve(2);
    }
    components_.push_back(std::move(component));
    ++scene_.version_;
    scene_.engine().componentAdded(c);
}

void SceneObject::detachChild(SceneObject* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

}  // namespace ws
