#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/Transform.h"

namespace ws {

class Engine;
class Scene;

// An object of a scene: a name, a tag, its own active flag, a place in the hierarchy, a transform
// and the components attached to it. It takes part in the scene only while it and all its
// parents are active ("active in hierarchy"); the frame loop tells its components each time that
// changes.
class SceneObject : public Tracked {
  public:
    SceneObject(Scene& scene, std::string name, SceneObject* parent);
    ~SceneObject();

    const std::string& name() const { return name_; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* child(std::string_view childName) const;
    Scene& scene() const { return scene_; }
    Engine& engine() const;
    // "root/child/grandchild"
    std::string path() const;

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T>
    T* get() const {
        for (const auto& c : components_) {
            // Most lookups name the component's own class, which a type compare settles without
            // the walk through the class tree that a cast takes.
            if (const Component& component = *c; typeid(component) == typeid(T)) {
                return static_cast<T*>(c.get());
            }
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    // The first component whose class is named `className`.
    Component* findComponent(std::string_view className) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Scene;
    friend class Engine;

    void attach(std::unique_ptr<Component> component);
    // Every change of the flag goes through here, so the components' copies keep up.
    void setActiveInHierarchy(bool active) {
        activeInHierarchy_ = active;
        for (const auto& c : components_) {
            c->objectActive_ = active;
        }
    }
    void detachChild(SceneObject* child);

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    SceneObject* parent_;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
};

inline bool Component::isActiveAndEnabled() const {
    // The component's copy of its object's flag: the physics world asks this of every collider
    // each step, and the copy saves a visit to each object.
    return enabled_ && awoken_ && objectActive_;
}

inline bool Component::takesFrameSteps() const {
    return enabled_ && started_ && objectActive_;
}

}  // namespace ws
