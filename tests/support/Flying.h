#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/flight/Aircraft.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "levels/LevelCourse.h"
#include "support/Play.h"

namespace ws::flying {

// Runs `n` frames of exactly one physics step each.
inline void steps(GameSession& s, int n) {
    s.runFrames(n, Clock::kFixedStep);
}

inline glm::vec3 vec(const LevelCourse::Point& p) {
    return {p.x, p.y, p.z};
}

// An object of the picked level's own group, by its path inside the group.
inline SceneObject& inLevel(GameSession& s, int level, std::string_view path) {
    const std::string group = Gamemanagermain::Instance()->levelGroup(level)->name();
    return play::object(s, group + "/" + std::string(path));
}

// A solid moving box dropped into the running scene: anything but the aircraft, unless tagged
// as it.
inline SceneObject& probe(GameSession& s, std::string name, glm::vec3 at,
                          std::string tag = "Untagged") {
    SceneObject& o = s.engine().scene().create(std::move(name));
    o.setTag(std::move(tag));
    o.transform().localPosition = at;
    o.add<Body>();
    o.add<BoxCollider>().size = {2.0f, 2.0f, 2.0f};
    return o;
}

// The aircraft of the picked level with its flight model switched off, so the test moves it.
inline SceneObject& heldAircraft() {
    Gamemanagermain& gm = *Gamemanagermain::Instance();
    SceneObject& plane = gm.planeone->activeSelf() ? *gm.planeone : *gm.planetwo;
    plane.get<Aircraft>()->setEnabled(false);
    return plane;
}

// A counter value from which `adds` physics steps land exactly on `target`, so a strict
// threshold can be tested at the value itself. NaN when float rounding allows none.
inline float startingShortOf(float target, int adds) {
    auto land = [&](float v) {
        for (int i = 0; i < adds; ++i) {
            v += Clock::kFixedStep;
        }
        return v;
    };
    float v = target - static_cast<float>(adds) * Clock::kFixedStep;
    for (int tries = 0; tries < 64; ++tries) {
        const float reached = land(v);
        if (reached == target) {
            return v;
        }
        v = std::nextafter(v, reached < target ? target : 0.0f);
    }
    return std::numeric_limits<float>::quiet_NaN();
}

}  // namespace ws::flying
