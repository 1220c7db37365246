/*
 * Holds key states in two stages: setters write only to next_, and beginFrame copies that into
 * held_ and derives down_ from the difference. Queries therefore give the same answer throughout a
 * frame, however often the input source writes in between.
 */
#include "engine/input/Keyboard.h"

namespace ws {
namespace {

constexpr std::string_view kNames[] = {
    "a",      "b",          "c",           "d",         "e",          "f",  "g",    "h",    "i",
    "j",      "k",          "l",           "m",         "n",          "o",  "p",    "q",    "r",
    "s",      "t",          "u",           "v",         "w",          "x",  "y",    "z",    "0",
    "1",      "2",          "3",           "4",         "5",          "6",  "7",    "8",    "9",
    "space",  "left shift", "right shift", "left ctrl", "right ctrl", "up", "down", "left", "right",
    "escape", "return",     "tab",         "backspace", "+",          "-",  "f1",   "f2",   "f3",
    "f4",     "f11",        "equals",      "minus"};
// A name's position in the table is its slot in the state arrays, so the table may be shorter than
// they are but not longer.
static_assert(sizeof kNames / sizeof kNames[0] <= Keyboard::kKeyCount);

}  // namespace

int Keyboard::keyIndex(std::string_view name) {
    for (int i = 0; i < static_cast<int>(sizeof kNames / sizeof kNames[0]); ++i) {
        if (kNames[i] == name) {
            return i;
        }
    }
    return -1;
}

std::string_view Keyboard::keyName(int index) {
    if (index < 0 || index >= static_cast<int>(sizeof kNames / sizeof kNames[0])) {
        return {};
    }
    return kNames[index];
}

bool Keyboard::held(std::string_view name) const {
    const int i = keyIndex(name);
    return i >= 0 && held_[static_cast<std::size_t>(i)];
}

bool Keyboard::wentDown(std::string_view name) const {
    const int i = keyIndex(name);
    return i >= 0 && down_[static_cast<std::size_t>(i)];
}

void Keyboard::setHeld(std::string_view name, bool held) {
    setHeld(keyIndex(name), held);
}

void Keyboard::setHeld(int index, bool held) {
    // Compared with next_, not held_, so a press and release between two frames cancel out and
    // give no key-down.
    if (index >= 0 && index < kKeyCount && next_[static_cast<std::size_t>(index)] != held) {
        next_[static_cast<std::size_t>(index)] = held;
        nextChanged_ = true;
    }
}

void Keyboard::beginFrame() {
    // Most frames change no key: then there is nothing to work out.
    if (!anyDown_ && !nextChanged_) {
        return;
    }
    anyDown_ = false;
    nextChanged_ = false;
    for (std::size_t i = 0; i < held_.size(); ++i) {
        // This has to read held_ before it is overwritten below. A key kept down gives true on the
        // first frame and false on the next; that second pass runs because anyDown_ was left set.
        down_[i] = next_[i] && !held_[i];
        anyDown_ = anyDown_ || down_[i];
        held_[i] = next_[i];
    }
}

}  // namespace ws
