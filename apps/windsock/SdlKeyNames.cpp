/*
 * Converts key and controller button codes to SDL's names and back by plain casts. The assertions
 * sample the shared numbering at compile time, so a mismatch in those codes stops the build.
 */
#include <SDL.h>

#include "SdlKeyNames.h"

namespace ws::desktop {

using frontend::KeyCode;
using frontend::PadButton;

// The game's own codes are SDL's numbers, which the desktop casts between.
static_assert(static_cast<int>(KeyCode::LeftShift) == SDL_SCANCODE_LSHIFT);
static_assert(static_cast<int>(KeyCode::F2) == SDL_SCANCODE_F2);
static_assert(static_cast<int>(KeyCode::Up) == SDL_SCANCODE_UP);
static_assert(static_cast<int>(PadButton::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

std::string SdlKeyNames::key(KeyCode code) const {
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
    // A std::string cannot be built from null, so a missing name becomes empty.
    return name != nullptr ? name : "";
}

KeyCode SdlKeyNames::keyFromName(std::string_view name) const {
    // The copy supplies the terminating zero a string_view may lack. Unknown names give SDL's
    // unknown scancode, 0.
    return static_cast<KeyCode>(SDL_GetScancodeFromName(std::string(name).c_str()));
}

std::string SdlKeyNames::button(PadButton button) const {
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    return name != nullptr ? name : "";
}

PadButton SdlKeyNames::buttonFromName(std::string_view name) const {
    // Unlike keys, an unrecognised button name gives -1, SDL's invalid button, because 0 is a real
    // button.
    return static_cast<PadButton>(SDL_GameControllerGetButtonFromString(std::string(name).c_str()));
}

}  // namespace ws::desktop
