#pragma once

#include <string>
#include <string_view>

#include "frontend/controls/KeyCode.h"
#include "frontend/controls/PadButton.h"

namespace ws::frontend {

/// The names keys and controller buttons go by in the preference store and on the settings page
/// ("Left Shift", "F2"; "a", "start"), so a binding saved by the desktop reads back on the page
/// and the other way round. Each front end hands in its own: the desktop names them through SDL
/// (SdlKeyNames), the page from its own table of the same names (PageKeyNames).
class KeyNames {
  public:
    virtual ~KeyNames() = default;
    /// "" for a key without a name.
    virtual std::string key(KeyCode code) const = 0;
    /// KeyCode::Unknown for a name no key has.
    virtual KeyCode keyFromName(std::string_view name) const = 0;
    /// "" for PadButton::Invalid.
    virtual std::string button(PadButton button) const = 0;
    /// PadButton::Invalid for a name no button has.
    virtual PadButton buttonFromName(std::string_view name) const = 0;
};

}  // namespace ws::frontend
