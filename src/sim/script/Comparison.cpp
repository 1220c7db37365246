/*
 * Decides whether a value read from the game satisfies what a script expects, with both sides
 * given as text. `holds` tries numbers, then booleans, then plain text, and uses a reading only
 * when both sides fit it. The operator functions turn script symbols into CompareOp and back, and
 * no state is kept between calls.
 */
#include "sim/script/Comparison.h"

#include <charconv>
#include <cmath>
#include <vector>
#include "engine/core/Portability.h"

namespace ws::sim {

namespace {

// All or nothing: "1 2 3" gives three numbers, while "1 2x", a lone "+" and blank text give none
// and are left to the later comparisons.
std::optional<std::vector<double>> numbers(std::string_view text) {
    std::vector<double> out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        double v = 0.0;
        const char* begin = text.data() + i;
        const char* end = text.data() + text.size();
        // from_chars does not accept a leading plus, so it is stepped over.
        if (*begin == '+') {
            ++begin;
        }
        auto [ptr, ec] = port::from_chars(begin, end, v);
        // A number must end at a space or at the end of the text, so "10s" is not read as 10.
        // from_chars also accepts "inf" and "nan"; these are turned away and compare as text.
        if (ec != std::errc() || (ptr != end && *ptr != ' ') || !std::isfinite(v)) {
            return std::nullopt;
        }
        out.push_back(v);
        i = static_cast<std::size_t>(ptr - text.data());
    }
    if (out.empty()) {
        return std::nullopt;
    }
    return out;
}

// The strict operators must clear the tolerance as well, so they agree with equality: 1.00005 is
// equal to 1 and not greater, while 1.0002 is greater and not equal.
bool numberHolds(double a, CompareOp op, double b) {
    const double eps = Comparison::kTolerance;
    switch (op) {
        case CompareOp::Equal:
            return std::abs(a - b) <= eps;
        case CompareOp::NotEqual:
            return std::abs(a - b) > eps;
        case CompareOp::Less:
            return a < b - eps;
        case CompareOp::LessEqual:
            return a <= b + eps;
        case CompareOp::Greater:
            return a > b + eps;
        case CompareOp::GreaterEqual:
            return a >= b - eps;
    }
    return false;
}

// Exact comparison for booleans, where false comes before true, and for text, which is ordered by
// character code, so "Zone" comes before "apple".
template <class T>
bool ordered(const T& a, CompareOp op, const T& b) {
    switch (op) {
        case CompareOp::Equal:
            return a == b;
        case CompareOp::NotEqual:
            return a != b;
        case CompareOp::Less:
            return a < b;
        case CompareOp::LessEqual:
            return a <= b;
        case CompareOp::Greater:
            return a > b;
        case CompareOp::GreaterEqual:
            return a >= b;
    }
    return false;
}

bool isBool(std::string_view t) {
    return t == "true" || t == "false";
}

}  // namespace

// The whole text must match, so a symbol with a space around it gives nothing.
std::optional<CompareOp> Comparison::parseOp(std::string_view text) {
    if (text == "==") {
        return CompareOp::Equal;
    }
    if (text == "!=") {
        return CompareOp::NotEqual;
    }
    if (text == "<") {
        return CompareOp::Less;
    }
    if (text == "<=") {
        return CompareOp::LessEqual;
    }
    if (text == ">") {
        return CompareOp::Greater;
    }
    if (text == ">=") {
        return CompareOp::GreaterEqual;
    }
    return std::nullopt;
}

// The views point at string literals and stay valid for the whole run.
std::string_view Comparison::opText(CompareOp op) {
    switch (op) {
        case CompareOp::Equal:
            return "==";
        case CompareOp::NotEqual:
            return "!=";
        case CompareOp::Less:
            return "<";
        case CompareOp::LessEqual:
            return "<=";
        case CompareOp::Greater:
            return ">";
        case CompareOp::GreaterEqual:
            return ">=";
    }
    return "?";
}

bool Comparison::holds(std::string_view actual, CompareOp op, std::string_view expected) {
    const auto a = numbers(actual);
    const auto b = numbers(expected);
    if (a && b) {
        if (a->size() != b->size()) {
            // Vectors of different length are never equal, and have no order.
            return op == CompareOp::NotEqual;
        }
        // One differing component is enough for `!=`, while the other operators need all of them
        // to hold: "1 2 3" differs from "1 2 4" by its last number.
        if (op == CompareOp::NotEqual) {
            for (std::size_t i = 0; i < a->size(); ++i) {
                if (numberHolds((*a)[i], op, (*b)[i])) {
                    return true;
                }
            }
            return false;
        }
        // With vectors a failed `<` does not imply `>=`: for "1 5" against "2 4" neither holds.
        for (std::size_t i = 0; i < a->size(); ++i) {
            if (!numberHolds((*a)[i], op, (*b)[i])) {
                return false;
            }
        }
        return true;
    }
    // If only one side is a boolean, the two are compared as text.
    if (isBool(actual) && isBool(expected)) {
        return ordered(actual == "true", op, expected == "true");
    }
    return ordered(actual, op, expected);
}

}  // namespace ws::sim
