#pragma once

#include "engine/core/Behaviour.h"

namespace ws {

// A stand-alone restart button that opens the free-roam scene.
class GameManager : public Behaviour<GameManager> {
  public:
    static constexpr std::string_view kClassName = "GameManager";

    void Restart();

    static void reflect(Reflect<GameManager>& r);
};

}  // namespace ws
