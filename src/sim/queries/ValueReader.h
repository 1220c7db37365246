#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "sim/queries/Reading.h"
#include "sim/queries/StaticFields.h"
#include "sim/script/ValuePath.h"

namespace ws {
class Component;
class GameSession;
class Scene;
class SceneObject;
}  // namespace ws

namespace ws::sim {

// Reads value paths out of a running session: engine state, preferences, scene objects and
// their components, the throttle, sounds, ad traffic and the device log.
class ValueReader {
  public:
    explicit ValueReader(GameSession& session) : session_(session) {}

    Reading read(const ValuePath& path) const;

  private:
    Reading readObject(const ValuePath& path, const SceneObject& object) const;
    Reading readComponentField(const ValuePath& path) const;
    Reading readThrottle(const ValuePath& path) const;
    Reading readSound(const ValuePath& path) const;
    Reading readAds(const ValuePath& path) const;
    Reading readHud(const ValuePath& path) const;

    // A script waiting on a value reads the same object every frame, and finding it by name walks
    // the whole scene; the objects of that name (or the components of that class) stay the
    // candidates until the scene's version changes, and which of them is meant is picked again
    // at each read, as that depends on which are active.
    const SceneObject* objectNamed(const Scene& scene, std::string_view path) const;
    const Component* componentNamed(const Scene& scene, std::string_view className) const;
    template <class T>
    struct Found {
        std::string name;
        std::vector<Ref<T>> candidates;
        std::uint64_t version = 0;
        std::vector<T*> now;  // the candidates of the read under way
        // Whether the candidates hold for `scene`, in `now`.
        bool holds(const Scene& scene, std::string_view wanted);
        void keep(const Scene& scene, std::string_view wanted);
    };

    GameSession& session_;
    StaticFields statics_;
    mutable Found<SceneObject> objects_;
    mutable Found<Component> components_;
};

}  // namespace ws::sim
