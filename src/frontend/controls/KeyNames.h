#pragma once

#include <string>
#include <string_view>

#include "frontend/controls/KeyCode.h"
#include "frontend/controls/PadButton.h"

namespace ws::frontend {

/// The names keys and controller buttons go by in the preference store and on the settings page
/// ("Left Shift", "F2"; "a", "start"), so a binding saved by the desktop reads back on the page
/// and the other way round. The desktop names them through SDL (SdlKeyNames.cpp), the page from
/// its own table of the same names (PageKeyNames.cpp).
class KeyNames {
  public:
    /// "" for a key without a name.
    static std::string key(KeyCode code);
    /// KeyCode::Unknown for a name no key has.
    static KeyCode keyFromName(std::string_view name);
    /// "" for PadButton::Invalid.
    static std::string button(PadButton button);
    /// PadButton::Invalid for a name no button has.
    static PadButton buttonFromName(std::string_view name);
};

}  // namespace ws::frontend
