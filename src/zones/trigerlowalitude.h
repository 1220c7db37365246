#pragma once

#include "engine/core/Behaviour.h"

namespace ws {

// A low-altitude zone: air over water or a city where the aircraft must not linger. Time spent
// inside adds up over every visit and everything that lingers there; past a few seconds the
// warning comes up, and past half a minute the level is lost. The count never goes back down, so
// dipping in and out only buys time once.
class trigerlowalitude : public Behaviour<trigerlowalitude> {
  public:
    static constexpr std::string_view kClassName = "trigerlowalitude";
    static constexpr float kWarnAfter = 5.0f;
    static constexpr float kFailAfter = 30.0f;

    float timeralitude = 0.0f;

    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(Reflect<trigerlowalitude>& r);
};

}  // namespace ws
