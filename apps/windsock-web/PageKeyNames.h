#pragma once

#include "frontend/controls/KeyNames.h"

namespace ws::web {

/// The page's names for keys and buttons, from its own table: the same words the desktop stores,
/// so a settings file moves between the two. Keys the table lacks have no name and keep their
/// default binding.
class PageKeyNames final : public frontend::KeyNames {
  public:
    std::string key(frontend::KeyCode code) const override;
    frontend::KeyCode keyFromName(std::string_view name) const override;
    std::string button(frontend::PadButton button) const override;
    frontend::PadButton buttonFromName(std::string_view name) const override;
};

}  // namespace ws::web
