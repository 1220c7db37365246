#pragma once

#include "engine/core/Behaviour.h"

namespace ws {

// Gives a stretched surface (ground, runway) its texture at a fixed density: sets the main
// texture's tiling once from the object's own scale. It writes the shared material, so surfaces
// sharing one material all show the tiling set last.
class FixedTiling : public Behaviour<FixedTiling> {
  public:
    static constexpr std::string_view kClassName = "FixedTiling";

    float tileScale = 0.1f;

    void start() override;

    static void reflect(Reflect<FixedTiling>& r);
};

}  // namespace ws
