#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

namespace ws {

// The start zone around the aircraft's parking spot on the departure runway. Rolling out of it
// ends the briefing part of the level: the throttle-up hint goes, the engine effect comes on, the
// pending first panel is called off and the flight panel replaces it.
class trigerstart : public Behaviour<trigerstart> {
  public:
    static constexpr std::string_view kClassName = "trigerstart";

    const AudioClip* planeairportnear = nullptr;
    AudioSource* planesource = nullptr;

    void onTriggerExit(Collider& other) override;

    static void reflect(Reflect<trigerstart>& r);
};

}  // namespace ws
