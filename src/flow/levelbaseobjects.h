#pragma once

#include "engine/core/Behaviour.h"

namespace ws {

class Gamemanagermain;
class ThrottleInput;

// Turns the one shared level scene into the level the player picked, by its row of the level
// table (levels/LevelTable.h): before the first frame it gives the controller the level's time,
// brings up the aircraft the level is flown with and the level's own group, and puts every other
// level away. Once a level has failed it pulls the throttle lever back and cuts it off from the
// engine.
class levelbaseobjects : public Behaviour<levelbaseobjects> {
  public:
    static constexpr std::string_view kClassName = "levelbaseobjects";

    ThrottleInput* scroll = nullptr;
    Gamemanagermain* gm = nullptr;

    void start() override;
    void update() override;

    static void reflect(Reflect<levelbaseobjects>& r);
};

}  // namespace ws
