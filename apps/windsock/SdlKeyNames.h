#pragma once

#include "frontend/controls/KeyNames.h"

namespace ws::desktop {

/// Keys and controller buttons by SDL's names, which the game's codes share.
class SdlKeyNames final : public frontend::KeyNames {
  public:
    std::string key(frontend::KeyCode code) const override;
    frontend::KeyCode keyFromName(std::string_view name) const override;
    std::string button(frontend::PadButton button) const override;
    frontend::PadButton buttonFromName(std::string_view name) const override;
};

}  // namespace ws::desktop
