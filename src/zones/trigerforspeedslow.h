#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

namespace ws {

// The slow-down zone on the approach to the landing runway: while the aircraft is in it the pilot
// is told to take the speed off, with a sound and the engine effect as the cue.
class trigerforspeedslow : public Behaviour<trigerforspeedslow> {
  public:
    static constexpr std::string_view kClassName = "trigerforspeedslow";

    float timerspeed = 0.0f;
    const AudioClip* planeairportnear = nullptr;
    AudioSource* planesource = nullptr;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(Reflect<trigerforspeedslow>& r);
};

}  // namespace ws
