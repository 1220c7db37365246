#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace ws {

// The store's once-a-day game-centre reward: shows its offer button only when no reward was
// granted on today's day of the month, opens the game-centre panel, and asks the store to open
// its game centre. When the store reports that the player got in, the offer buttons go, a
// congratulation shows and the day is saved. Only the day number is saved, so a reward on the
// 5th hides the offer on the 5th of every later month as well.
class RizeScript : public Behaviour<RizeScript> {
  public:
    static constexpr std::string_view kClassName = "RizeScript";
    static constexpr std::string_view kRewardToast = "恭喜获得奖励";

    SceneObject* gamecenterLayer = nullptr;
    SceneObject* btn1 = nullptr;
    SceneObject* btn2 = nullptr;

    void start() override;

    // Button handlers.
    void clickbtn();
    void open();

    static void reflect(Reflect<RizeScript>& r);
};

}  // namespace ws
