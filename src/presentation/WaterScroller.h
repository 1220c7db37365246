#pragma once

#include "engine/core/Behaviour.h"

namespace ws {

// Makes a water surface flow: scrolls the main texture of its renderer's own copy of the material
// with game time, and has the main camera render depth for water shaders that use it. The offset
// follows game time alone, so it stands still with the game and never drifts from accumulated
// steps.
class WaterScroller : public Behaviour<WaterScroller> {
  public:
    static constexpr std::string_view kClassName = "WaterScroller";
    // The texture's first axis moves at this fraction of the second's speed.
    static constexpr float kCrossDivisor = 10.0f;

    float scrollSpeed = 0.1f;

    void update() override;

    static void reflect(Reflect<WaterScroller>& r);
};

}  // namespace ws
