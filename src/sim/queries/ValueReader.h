#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "sim/queries/Reading.h"
#include "sim/queries/StaticFields.h"
#include "sim/script/ValuePath.h"

namespace ws {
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
    // the whole scene; an object that was the only one of its name stays the answer until the
    // scene's objects change.
    const SceneObject* objectNamed(const Scene& scene, std::string_view path) const;
    struct Found {
        std::string path;
        Ref<SceneObject> object;
        std::uint64_t version = 0;
    };

    GameSession& session_;
    StaticFields statics_;
    mutable Found found_;
};

}  // namespace ws::sim
