/*
 * Turns key and button codes into the words a settings file stores, and back again. Letters,
 * digits and function keys are computed from their offset in a run of consecutive codes, and other
 * keys come from a table. Reading a key name searches through the naming function itself, so the
 * two directions cannot drift apart. Buttons use one array both ways, indexed by code.
 */
#include <algorithm>
#include <array>

#include "PageKeyNames.h"

namespace ws::web {
namespace {

using frontend::KeyCode;
using frontend::PadButton;

struct NamedKey {
    int code;
    std::string_view name;
};

constexpr std::array<NamedKey, 22> kNamedKeys{{
    {40, "Return"},      {41, "Escape"},
    {42, "Backspace"},   {43, "Tab"},
    {44, "Space"},       {45, "-"},
    {46, "="},           {47, "["},
    {48, "]"},           {51, ";"},
    {52, "'"},           {54, ","},
    {55, "."},           {56, "/"},
    {79, "Right"},       {80, "Left"},
    {81, "Down"},        {82, "Up"},
    {224, "Left Ctrl"},  {225, "Left Shift"},
    {228, "Right Ctrl"}, {229, "Right Shift"},
}};

// The position is the PadButton value, so reordering or inserting an entry changes what both
// button methods return.
constexpr std::array<std::string_view, 15> kButtons{"a",
                                                    "b",
                                                    "x",
                                                    "y",
                                                    "back",
                                                    "guide",
                                                    "start",
                                                    "leftstick",
                                                    "rightstick",
                                                    "leftshoulder",
                                                    "rightshoulder",
                                                    "dpup",
                                                    "dpdown",
                                                    "dpleft",
                                                    "dpright"};

constexpr int kFirstLetter = static_cast<int>(KeyCode::A);
constexpr int kFirstDigit = static_cast<int>(KeyCode::Digit1);  // 1..9, then 0
constexpr int kFirstF = static_cast<int>(KeyCode::F1);          // F1..F12

}  // namespace

std::string PageKeyNames::key(KeyCode code) const {
    const int c = static_cast<int>(code);
    if (c >= kFirstLetter && c < kFirstLetter + 26) {
        return std::string(1, static_cast<char>('A' + (c - kFirstLetter)));
    }
    if (c >= kFirstDigit && c < kFirstDigit + 10) {
        // Zero comes last in the run: offset 4 gives '5', offset 9 gives '0'.
        return std::string(1,
                           static_cast<char>(c == kFirstDigit + 9 ? '0' : '1' + (c - kFirstDigit)));
    }
    if (c >= kFirstF && c < kFirstF + 12) {
        // Starts as F1 with two zero bytes, so the text stays terminated at either length: n = 7
        // overwrites the 1 to give F7, while n = 12 keeps it and adds a 2 to give F12.
        char name[4] = {'F', '1', 0, 0};
        const int n = c - kFirstF + 1;
        if (n >= 10) {
            name[2] = static_cast<char>('0' + n - 10);
        } else {
            name[1] = static_cast<char>('0' + n);
        }
        return name;
    }
    for (const NamedKey& k : kNamedKeys) {
        if (k.code == c) {
            return std::string(k.name);
        }
    }
    return "";
}

KeyCode PageKeyNames::keyFromName(std::string_view name) const {
    // Names read back case-blind, as the desktop reads them.
    const auto same = [](std::string_view a, std::string_view b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            const auto lower = [](char ch) {
                return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
            };
            return lower(x) == lower(y);
        });
    };
    // Codes are tried upward and the first match wins. A key with a code of 256 or more could be
    // named but not read back.
    for (int c = 1; c < 256; ++c) {
        // Codes without a name are skipped, otherwise an empty name would match the first of them
        // instead of giving Unknown.
        if (const std::string known = key(static_cast<KeyCode>(c));
            !known.empty() && same(known, name)) {
            return static_cast<KeyCode>(c);
        }
    }
    return KeyCode::Unknown;
}

std::string PageKeyNames::button(PadButton button) const {
    const int b = static_cast<int>(button);
    return b >= 0 && b < static_cast<int>(kButtons.size()) ? std::string(kButtons[b]) : "";
}

PadButton PageKeyNames::buttonFromName(std::string_view name) const {
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        // The match is exact, unlike that of key names: "A" finds no button.
        if (kButtons[i] == name) {
            return static_cast<PadButton>(i);
        }
    }
    return PadButton::Invalid;
}

}  // namespace ws::web
