#pragma once

#include "sim/queries/Reading.h"
#include "sim/queries/StaticFields.h"
#include "sim/script/ValuePath.h"

namespace ws {
class GameSession;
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

    GameSession& session_;
    StaticFields statics_;
};

}  // namespace ws::sim
