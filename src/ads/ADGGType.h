#pragma once

#include "engine/core/Behaviour.h"

namespace ws {

// Marks an object that only makes sense with ads on (a "watch a video" badge): shortly after it
// shows, it hides itself when the ad service runs with ad features off. The check waits a moment
// of game time and reads the ad mode then, each time the object shows.
class ADGGType : public Behaviour<ADGGType> {
  public:
    static constexpr std::string_view kClassName = "ADGGType";
    static constexpr float kCheckDelay = 0.01f;

    void onEnable() override;

    static void reflect(Reflect<ADGGType>& r);

  private:
    void iv();
};

}  // namespace ws
