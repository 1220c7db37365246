#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Light.h"

namespace ws {

// Blinks a group of four lights (the runway's) between dim and bright on a cycle of about two
// seconds of game time, so the lights stand still with the game when it is paused.
class lightstimer : public Behaviour<lightstimer> {
  public:
    static constexpr std::string_view kClassName = "lightstimer";
    static constexpr int kDriven = 4;
    static constexpr float kDim = 0.6f;
    static constexpr float kBright = 3.0f;
    static constexpr float kBrightAfter = 1.0f;
    static constexpr float kCycleEnd = 2.0f;

    // Entries 0..3 blink; any further entries are left as the scene set them.
    std::vector<Light*> lights;
    float timerlight = 0.0f;

    void start() override;
    void update() override;

    static void reflect(Reflect<lightstimer>& r);

  private:
    void setIntensity(float intensity);
};

}  // namespace ws
