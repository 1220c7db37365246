#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace ws {

// The sound switch: mutes or restores all game sound through the master volume, shows one of two
// objects for the state in force, and keeps the player's choice in the preferences so every
// scene that carries a switch comes up in it. It never watches the master volume, so the level's
// pause and fail panels may lower it without the switch noticing.
class mutesounds : public Behaviour<mutesounds> {
  public:
    static constexpr std::string_view kClassName = "mutesounds";

    bool muted = false;
    SceneObject* muteButton = nullptr;
    SceneObject* enableButton = nullptr;

    void start() override;

    // Bound to the switch's button(s).
    void onClick();

    static void reflect(Reflect<mutesounds>& r);

  private:
    void show(bool mutedNow);
};

}  // namespace ws
