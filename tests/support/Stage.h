#pragma once

#include <functional>
#include <string_view>

#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "scenes/GameSession.h"

namespace ws::stage {

// Frames of an eighth of a second add up exactly, so game-time waits land on known frames.
inline constexpr double kStep = 0.125;

inline GameSessionOptions options(int adMode = 1) {
    GameSessionOptions o;
    o.adMode = adMode;
    o.interstitialInterval = 0.0;
    return o;
}

// Registers `build` as the scene "test" of the session's engine and loads it; no frame has run
// yet, so start steps are still to come.
inline void open(GameSession& s, std::function<void(Scene&)> build) {
    s.engine().catalogue().add("test", std::move(build));
    s.start("test");
}

// Requests the game made, refused ones included.
inline int interstitials(GameSession& s) {
    return s.engine().ads().counters().interstitials;
}
inline int banners(GameSession& s) {
    return s.engine().ads().counters().banners;
}

}  // namespace ws::stage
