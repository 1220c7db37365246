#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

namespace ws {

// Types a briefing out on its own label one UTF-16 unit at a time, keeps the player's start button
// hidden until the whole text shows, and a second after revealing it asks for an interstitial.
// The text is whatever the scene put into the label; each unit is appended to what the label
// shows at that moment, so text written into the label meanwhile stays in front.
//
// The label holds UTF-8, which has no form for half a surrogate pair: the step of a high
// surrogate keeps it back, and the step of its low half appends the whole character. A character
// outside the basic plane thus still takes its two steps, and shows at the second.
class Typetext : public Behaviour<Typetext> {
  public:
    static constexpr std::string_view kClassName = "Typetext";
    // Game time between revealing the start button and asking for the interstitial.
    static constexpr double kInterstitialDelay = 1.0;

    float letterPause = 0.0f;
    // Set by the scene for the briefing's sounds; typing plays none of them.
    const AudioClip* typeSound1 = nullptr;
    const AudioClip* typeSound2 = nullptr;
    const AudioClip* planeairportnear = nullptr;
    AudioSource* planesource = nullptr;
    SceneObject* StartBtn = nullptr;

    void start() override;

    static void reflect(Reflect<Typetext>& r);

  private:
    Routine TypeText();

    std::string message;
    Label* textComp = nullptr;
};

}  // namespace ws
