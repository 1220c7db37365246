#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

namespace ws {

// Rides on a trigger around the aircraft and loses the level at the first touch of an obstacle
// (a tower, a hill, a balloon). After that crash it is spent, so brushing a second obstacle on the
// way down does not crash the level again.
class oncollsionenterfail : public Behaviour<oncollsionenterfail> {
  public:
    static constexpr std::string_view kClassName = "oncollsionenterfail";

    const AudioClip* planeairportnear = nullptr;
    AudioSource* planesource = nullptr;

  private:
    bool isadshow = false;

  public:
    // Whether it has crashed the level (and is spent).
    bool crashed() const { return isadshow; }
    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflect<oncollsionenterfail>& r);
};

}  // namespace ws
