#pragma once

#include "engine/core/Behaviour.h"

namespace ws {

// Marks an obstacle's collider in the level layout; it has no behaviour of its own.
class Colliderfail : public Behaviour<Colliderfail> {
  public:
    static constexpr std::string_view kClassName = "Colliderfail";
};

}  // namespace ws
