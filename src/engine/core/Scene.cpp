/*
 * Keeps a scene's objects: one flat list owns them, while the root and child lists hold plain
 * pointers that form the hierarchy. Creating or erasing an object raises a version number, which
 * outdates the remembered path lookups. Removal has two stages: destroy only queues the object
 * with the engine, and erase unlinks and frees it.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace ws {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

void Scene::holdTaps(double seconds) {
    tapsHeldFrom_ = engine_.clock().realTime();
    tapsHeldFor_ = seconds;
}

bool Scene::tapsHeld() const {
    // Strictly less, so a hold of 0 seconds is already over.
    return engine_.clock().realTime() - tapsHeldFrom_ < tapsHeldFor_;
}

Scene::~Scene() {
    // Components first, so none outlives an object another one points to.
    for (auto& object : objects_) {
        object->components_.clear();
    }
}

SceneObject& Scene::create(std::string name, SceneObject* parent) {
    ++version_;
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name), parent));
    SceneObject* object = objects_.back().get();
    if (parent) {
        parent->children_.push_back(object);
    } else {
        roots_.push_back(object);
    }
    return *object;
}

SceneObject* Scene::findByName(std::string_view name) const {
    SceneObject* found = nullptr;
    forEach([&](SceneObject& o) {
        if (!found && o.name() == name) {
            found = &o;
        }
    });
    return found;
}

SceneObject* Scene::find(std::string_view path) const {
    for (const FoundPath& f : found_) {
        if (f.version == version_ && f.path == path) {
            if (SceneObject* o = f.object.get()) {
                return o;
            }
        }
    }
    SceneObject* object = findUncached(path);
    if (object) {
        // Slots are refilled in turn, so the ninth answer replaces the first. A failed lookup
        // takes no slot and is searched again on each call.
        FoundPath& slot = found_[nextFound_];
        nextFound_ = (nextFound_ + 1) % found_.size();
        slot.path.assign(path);
        slot.object = Ref<SceneObject>(object);
        slot.version = version_;
    }
    return object;
}

SceneObject* Scene::findUncached(std::string_view path) const {
    std::size_t slash = path.find('/');
    // "car/door" takes the first car in the scene and looks for door among its children; if that
    // car has none, a second car is not tried.
    SceneObject* current = findByName(path.substr(0, slash));
    while (current && slash != std::string_view::npos) {
        path = path.substr(slash + 1);
        slash = path.find('/');
        current = current->child(path.substr(0, slash));
    }
    return current;
}

void Scene::destroy(SceneObject& object) {
    engine_.queueDestroy(object);
}

void Scene::erase(SceneObject& object) {
    ++version_;
    // Each recursive call detaches the child from this list, which is what ends the loop.
    while (!object.children_.empty()) {
        erase(*object.children_.back());
    }
    if (object.parent_) {
        object.parent_->detachChild(&object);
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
    }
    object.components_.clear();
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const auto& p) { return p.get() == &object; });
    if (it != objects_.end()) {
        // Comes last, because it frees the object and leaves the reference dangling.
        objects_.erase(it);
    }
}

}  // namespace ws
