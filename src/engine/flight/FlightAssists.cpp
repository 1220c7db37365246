/*
 * Converts a set of assists to text and back, with word() as the one table both directions use, so
 * a word changed there changes what is written and what is accepted. text() writes in kNames
 * order, while fromText() takes the words in any order.
 */
#include "engine/flight/FlightAssists.h"

namespace ws {

std::string_view FlightAssists::word(Name name) {
    switch (name) {
        case Name::KeyRamp:
            return "ramp";
        case Name::LevelHold:
            return "level";
        case Name::SpeedTrim:
            return "trim";
    }
    return "";
}

std::optional<FlightAssists::Name> FlightAssists::named(std::string_view text) {
    for (const Name name : kNames) {
        if (word(name) == text) {
            return name;
        }
    }
    return std::nullopt;
}

bool& FlightAssists::operator[](Name name) {
    switch (name) {
        case Name::KeyRamp:
            return keyRamp;
        case Name::LevelHold:
            return levelHold;
        case Name::SpeedTrim:
            break;
    }
    return speedTrim;
}

bool FlightAssists::operator[](Name name) const {
    // The cast only borrows the switch above; the flag is returned by value, so nothing is written
    // through it.
    return const_cast<FlightAssists&>(*this)[name];
}

std::string FlightAssists::text() const {
    std::string out;
    for (const Name name : kNames) {
        if ((*this)[name]) {
            out += out.empty() ? "" : "+";
            out += word(name);
        }
    }
    return out.empty() ? "none" : out;
}

std::optional<FlightAssists> FlightAssists::fromText(std::string_view text) {
    FlightAssists out = none();
    if (text == "none") {
        return out;
    }
    while (!text.empty()) {
        const std::size_t plus = text.find('+');
        const std::optional<Name> name = named(text.substr(0, plus));
        // An empty piece matches no word, so "+ramp" fails here. In "trim+trim" the second word
        // finds its flag already set, which relies on starting from none().
        if (!name || out[*name]) {
            return std::nullopt;
        }
        out[*name] = true;
        text = plus == std::string_view::npos ? std::string_view{} : text.substr(plus + 1);
        // After "ramp+" the remainder is empty and would end the loop as if complete.
        if (plus != std::string_view::npos && text.empty()) {
            return std::nullopt;
        }
    }
    // Empty text skips the loop and yields nothing; only "none" spells the empty set.
    return out.any() ? std::optional<FlightAssists>(out) : std::nullopt;
}

}  // namespace ws
