#pragma once

#include "engine/core/Behaviour.h"

namespace ws {

// The main menu's buttons: play opens the level-select screen at once, and the quit dialog's yes
// ends the game.
class Mainmenu : public Behaviour<Mainmenu> {
  public:
    static constexpr std::string_view kClassName = "Mainmenu";

    void OnPlay();
    void onyes();

    static void reflect(Reflect<Mainmenu>& r);
};

}  // namespace ws
