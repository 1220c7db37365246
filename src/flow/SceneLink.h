#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace ws {

// Leads from the free-roam scene back into the menus: each button names the scene it opens.
class SceneLink : public Behaviour<SceneLink> {
  public:
    static constexpr std::string_view kClassName = "SceneLink";

    void Open(std::string sceneName);

    static void reflect(Reflect<SceneLink>& r);
};

}  // namespace ws
