#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "shared/LevelNumber.h"

namespace ws {

class Gamemanagermain;
class ThrottleInput;

// Turns the one shared level scene into the level the player picked: before the first frame it
// gives the controller the level's time, brings up the aircraft the level is flown with and the
// level's own group, and puts every other level away. Once a level has failed it pulls the
// throttle lever back and cuts it off from the engine.
class levelbaseobjects : public Behaviour<levelbaseobjects> {
  public:
    static constexpr std::string_view kClassName = "levelbaseobjects";

    // One row of the layout table: the countdown and which aircraft pair flies the level. The
    // level's group is the controller's group of the same number.
    struct Row {
        float seconds;
        int pair;  // 1 or 2
    };
    static constexpr std::array<Row, levels::kCount> kTable{{
        {130.0f, 1}, {130.0f, 1}, {180.0f, 1}, {180.0f, 1}, {280.0f, 1}, {230.0f, 1}, {200.0f, 1},
        {200.0f, 2}, {180.0f, 2}, {250.0f, 2}, {180.0f, 1}, {210.0f, 2}, {210.0f, 1}, {210.0f, 1},
        {210.0f, 1}, {210.0f, 1}, {210.0f, 1}, {210.0f, 1}, {210.0f, 1}, {210.0f, 1},
    }};
    static constexpr const Row& row(int level) {
        return kTable[static_cast<std::size_t>(level - levels::kFirst)];
    }

    ThrottleInput* scroll = nullptr;
    Gamemanagermain* gm = nullptr;

    void start() override;
    void update() override;

    static void reflect(Reflect<levelbaseobjects>& r);
};

}  // namespace ws
