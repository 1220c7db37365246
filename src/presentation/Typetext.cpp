/*
 * Splits the label's text into UTF-16 units and types it back as UTF-8, so the pace follows units
 * while the label holds whole characters. start() hides the button, takes the text, empties the
 * label and starts TypeText(), which converts once and then appends across frames. Surrogate pairs
 * are split in toUtf16() and joined again in TypeText().
 */
#include "presentation/Typetext.h"

#include <cstdint>

#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"

namespace ws {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Decodes one character at `i` and moves past it. Malformed bytes read as U+FFFD, one per byte,
// so every briefing types out whatever the scene wrote.
char32_t decodeUtf8(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    int extra = 0;
    char32_t cp = 0;
    // Smallest code point that needs this sequence length; a smaller result is an overlong form
    // and is refused below.
    char32_t least = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1Fu;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0Fu;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07u;
        least = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // The last byte needed sits at i + extra, so a sequence cut off by the end of the text is
    // refused before any read past it. Only the lead byte is consumed; the bytes after it are
    // decoded afresh.
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const std::uint8_t next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3Fu);
    }
    // C0 80 decodes to 0, below its least of 0x80, and so becomes two replacements, one per byte.
    // Refusing encoded surrogates here means toUtf16() emits halves only as matched pairs.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

std::u16string toUtf16(const std::string& text) {
    std::u16string units;
    // The byte count is enough: one to three bytes give one unit, and four bytes give two.
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = decodeUtf8(text, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600: the top ten bits, 0x3D, give D83D and the low ten, 0x200,
            // give DE00.
            const char32_t v = cp - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
    }
    return units;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

void Typetext::start() {
    StartBtn->setActive(false);
    textComp = object().get<Label>();
    // Must come before the clear below, and replaces any value message held earlier.
    message = textComp->text;
    textComp->text.clear();
    // Room for the whole briefing up front, so typing it never grows the label's text.
    textComp->text.reserve(message.size() + 64);
    startRoutine(TypeText());
}

Routine Typetext::TypeText() {
    // Indexes the routine's own converted copy, which lives across the waits, so changes to
    // message or the label do not alter what is typed.
    const std::u16string units = toUtf16(message);
    char16_t pendingHigh = 0;
    for (int index = 0; index < static_cast<int>(units.size()); ++index) {
        const char16_t unit = units[static_cast<std::size_t>(index)];
        if (isHighSurrogate(unit)) {
            pendingHigh = unit;
        } else if (isLowSurrogate(unit) && pendingHigh != 0) {
            // Reverses the split in toUtf16(): D83D and DE00 give 0x10000 + 0xF400 + 0x200, which
            // is U+1F600.
            const char32_t cp = 0x10000 + ((static_cast<char32_t>(pendingHigh) - 0xD800) << 10) +
                                (static_cast<char32_t>(unit) - 0xDC00);
            appendUtf8(textComp->text, cp);
            pendingHigh = 0;
        } else {
            // The units come from valid UTF-8, so a low half never arrives alone.
            appendUtf8(textComp->text, isLowSurrogate(unit) ? kReplacement : unit);
        }
        co_await NextFrame{};
        // A zero pause is no wait at all: each unit then takes exactly its one frame.
        if (letterPause > 0.0f) {
            co_await WaitForSeconds{letterPause};
        }
    }
    // Reached once the loop is done; an empty message skips the loop, so the button returns with
    // no typing wait.
    StartBtn->setActive(true);
    co_await WaitForSeconds{kInterstitialDelay};
    engine().ads().showInterstitial();
}

void Typetext::reflect(Reflect<Typetext>& r) {
    r.field("letterPause", &Typetext::letterPause);
    r.field("typeSound1", &Typetext::typeSound1);
    r.field("typeSound2", &Typetext::typeSound2);
    r.field("planeairportnear", &Typetext::planeairportnear);
    r.field("planesource", &Typetext::planesource);
    r.field("StartBtn", &Typetext::StartBtn);
    r.field("message", &Typetext::message);
    r.field("textComp", &Typetext::textComp);
}

}  // namespace ws
