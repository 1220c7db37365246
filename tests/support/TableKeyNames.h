/*
 * Maps key and pad button codes to names and back using fixed tables. Both directions share one
 * source: keyFromName() searches by calling key(), and both button methods read kButtons, so a
 * name changed in one place changes for both.
 */
#pragma once

#include <string>
#include <string_view>

#include "frontend/controls/KeyNames.h"

namespace ws::test {

// Key names for tests of the shared front end, without a front end: the letters and the few
// named keys the game's defaults use, and the pad's buttons by their store words.
class TableKeyNames final : public frontend::KeyNames {
  public:
    std::string key(frontend::KeyCode code) const override {
        const int c = static_cast<int>(code);
        // Relies on the codes of the 26 letters following one another from A: kA + 2 gives "C".
        if (c >= kA && c < kA + 26) {
            return std::string(1, static_cast<char>('A' + (c - kA)));
        }
        for (const Named& n : kNamed) {
            if (n.code == code) {
                return std::string(n.name);
            }
        }
        return "";
    }
    frontend::KeyCode keyFromName(std::string_view name) const override {
        // Tries codes 1 to 255 and compares exactly, so "space" does not find "Space". A key added
        // to kNamed can be found by name only if its code is within that range.
        for (int c = 1; c < 256; ++c) {
            if (key(static_cast<frontend::KeyCode>(c)) == name) {
                return static_cast<frontend::KeyCode>(c);
            }
        }
        return frontend::KeyCode::Unknown;
    }
    std::string button(frontend::PadButton b) const override {
        const int i = static_cast<int>(b);
        return i >= 0 && i < 4 ? std::string(kButtons[i]) : "";
    }
    frontend::PadButton buttonFromName(std::string_view name) const override {
        for (int i = 0; i < 4; ++i) {
            if (kButtons[i] == name) {
                return static_cast<frontend::PadButton>(i);
            }
        }
        return frontend::PadButton::Invalid;
    }

  private:
    struct Named {
        frontend::KeyCode code;
        std::string_view name;
    };
    static constexpr int kA = static_cast<int>(frontend::KeyCode::A);
    static constexpr Named kNamed[] = {{frontend::KeyCode::Space, "Space"},
                                       {frontend::KeyCode::Escape, "Escape"},
                                       {frontend::KeyCode::LeftShift, "Left Shift"},
                                       {frontend::KeyCode::LeftCtrl, "Left Ctrl"},
                                       {frontend::KeyCode::F2, "F2"}};
    // The position is the PadButton value, so the order must follow that enum. The bound of 4 in
    // both button methods must change along with the length.
    static constexpr std::string_view kButtons[] = {"a", "b", "x", "y"};
};

}  // namespace ws::test
