#pragma once

#include "engine/core/Behaviour.h"

namespace ws {

// The landing zone on the destination runway. The level is won once the zone has been occupied
// long enough and the player's aircraft is in it; the time counts whatever sits on the runway,
// across visits, so a touch-and-go keeps what it earned.
class trigerlevelcomplte : public Behaviour<trigerlevelcomplte> {
  public:
    static constexpr std::string_view kClassName = "trigerlevelcomplte";
    static constexpr float kStaySeconds = 35.0f;

    float timerlvlcomp = 0.0f;

    void onTriggerStay(Collider& other) override;

    static void reflect(Reflect<trigerlevelcomplte>& r);
};

}  // namespace ws
