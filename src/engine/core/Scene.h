#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ws {

class Engine;

// One loaded scene: its name and the scene objects it owns. Everything in it is created when the
// scene loads and discarded when the next scene replaces it.
class Scene {
  public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }

    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    // A name, or a "parent/child" path whose first part is looked up anywhere in the scene (the
    // first match in hierarchy order) and the rest among children.
    SceneObject* find(std::string_view path) const;
    // Removes the object and its children at the end of the current frame.
    void destroy(SceneObject& object);

    const std::vector<SceneObject*>& roots() const { return roots_; }
    // Every object in hierarchy order (parents before children, siblings in creation order).
    template <class F>
    void forEach(F&& visit) const {
        for (SceneObject* root : roots_) {
            visitTree(*root, visit);
        }
    }
    std::size_t objectCount() const { return objects_.size(); }
    // Changes whenever an object is created, erased or given a component, so a lookup made at
    // one version holds for as long as the version does.
    std::uint64_t version() const { return version_; }
    bool live() const { return live_; }

    // A game rule can hold the scene's taps for a while of real time from now (a crash playing
    // out before its panel comes up); 0 lets them through again.
    void holdTaps(double seconds);
    bool tapsHeld() const;

  private:
    friend class Engine;
    friend class SceneObject;

    template <class F>
    static void visitTree(SceneObject& object, F&& visit) {
        visit(object);
        for (std::size_t i = 0; i < object.children().size(); ++i) {
            visitTree(*object.children()[i], visit);
        }
    }
    SceneObject* findByName(std::string_view name) const;
    SceneObject* findUncached(std::string_view path) const;
    // Frees the object and its subtree now; the engine has already told their components.
    void erase(SceneObject& object);

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    bool live_ = false;
    double tapsHeldFrom_ = 0.0;
    double tapsHeldFor_ = 0.0;

    // Tools look the same few names up every frame (a script waiting for a button to show), and
    // a scene holds thousands of objects. The answers hold until an object is created or erased.
    struct FoundPath {
        std::string path;
        Ref<SceneObject> object;
        std::uint64_t version = 0;
    };
    mutable std::array<FoundPath, 8> found_;
    mutable std::size_t nextFound_ = 0;
    std::uint64_t version_ = 1;
};

}  // namespace ws
