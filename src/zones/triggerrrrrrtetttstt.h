#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/render/SpriteRenderer.h"

namespace ws {

// A waypoint marker: a sprite that starts red and turns green for good once the player's aircraft
// has flown through it. Anything passing through chimes.
class triggerrrrrrtetttstt : public Behaviour<triggerrrrrrtetttstt> {
  public:
    static constexpr std::string_view kClassName = "triggerrrrrrtetttstt";
    static constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

    SpriteRenderer* sprite = nullptr;
    float timer = 0.0f;
    const AudioClip* planeairportnear = nullptr;
    AudioSource* planesource = nullptr;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(Reflect<triggerrrrrrtetttstt>& r);
};

}  // namespace ws
