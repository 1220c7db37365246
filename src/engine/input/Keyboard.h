#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ws {

// The keyboard as the game reads it: which keys are held, and which went down in this frame.
// Keys are named as players know them ("w", "space", "left shift", "up", "escape", "f2"). The
// input source sets the held state; beginFrame() turns changes into this frame's key-downs.
class Keyboard {
  public:
    static constexpr int kKeyCount = 64;

    // Index of a key name, or -1 for a name the keyboard does not know.
    static int keyIndex(std::string_view name);
    static std::string_view keyName(int index);

    bool held(std::string_view name) const;
    bool wentDown(std::string_view name) const;

    void setHeld(std::string_view name, bool held);
    void setHeld(int index, bool held);
    void releaseAll() {
        next_.fill(false);
        nextChanged_ = true;
    }
    void beginFrame();

  private:
    std::array<bool, kKeyCount> next_{};
    std::array<bool, kKeyCount> held_{};
    std::array<bool, kKeyCount> down_{};
    bool anyDown_ = false;  // whether down_ holds any key-down
    // Whether next_ may differ from held_: set by whatever changes it, so most frames, which
    // change no key, need not compare the two.
    bool nextChanged_ = false;
};

}  // namespace ws
