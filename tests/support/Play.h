#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TapRouter.h"
#include "engine/ui/UiElement.h"
#include "flow/Gamemanagermain.h"
#include "progress/Levelsslection.h"
#include "scenes/GameSession.h"

namespace ws::play {

// Frames of a quarter second add up exactly, so countdowns and waits land where expected.
inline constexpr double kStep = 0.25;

inline GameSessionOptions quiet(int adMode = 1) {
    GameSessionOptions o;
    o.adMode = adMode;
    return o;
}

// Runs whole quarter-second frames covering `seconds`.
inline void run(GameSession& s, double seconds) {
    s.runFrames(static_cast<int>(seconds / kStep + 0.5), kStep);
}

// Long enough for a scene's loading cover (2 s from its first frame) to lift.
inline void waitForCover(GameSession& s) {
    run(s, 2.5);
}

// Runs frames until the named object is active in hierarchy (the briefing reveals its play button
// only once it has typed itself out), for at most `maxSeconds` of real time.
inline bool waitUntilVisible(GameSession& s, std::string_view name, double maxSeconds = 120.0) {
    const double end = s.engine().clock().realTime() + maxSeconds;
    while (s.engine().clock().realTime() < end) {
        SceneObject* o = s.engine().scene().find(name);
        if (o && o->activeInHierarchy()) {
            return true;
        }
        s.runFrames(1, kStep);
    }
    return false;
}

inline SceneObject& object(GameSession& s, std::string_view name) {
    SceneObject* o = s.engine().scene().find(name);
    EXPECT_NE(o, nullptr) << "no object " << name << " in " << s.engine().sceneName();
    if (!o) {
        throw std::runtime_error("missing scene object");
    }
    return *o;
}

inline bool active(GameSession& s, std::string_view name) {
    return object(s, name).activeSelf();
}

// Taps the centre of the named element as the player would; returns the name of the object
// whose element took the tap (an overlay, when one covers it), or "" when nothing did.
inline std::string tap(GameSession& s, std::string_view name) {
    auto* element = object(s, name).get<UiElement>();
    EXPECT_NE(element, nullptr) << name << " is not a UI element";
    if (!element) {
        return {};
    }
    UiElement* hit = TapRouter::tap(s.engine().scene(), element->centre());
    return hit ? hit->object().name() : std::string();
}

// Opens the level scene as a level button would, past its first frame.
inline Gamemanagermain& openLevel(GameSession& s, int level) {
    Levelsslection::LevelSelected = level;
    EXPECT_TRUE(s.start("level1"));
    s.runFrames(1, kStep);
    Gamemanagermain* gm = Gamemanagermain::Instance();
    if (!gm) {
        throw std::runtime_error("no level controller");
    }
    return *gm;
}

// The statics outlive sessions the way they outlive scene loads; each test starts a fresh run.
class Fresh : public ::testing::Test {
  protected:
    void SetUp() override { Levelsslection::LevelSelected = 0; }
    void TearDown() override { Levelsslection::LevelSelected = 0; }
};

}  // namespace ws::play
