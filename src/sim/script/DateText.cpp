/*
 * Checks the shape of the text, then the digits of each part, then the calendar, and gives nothing
 * as soon as one does not fit.
 */
#include "sim/script/DateText.h"

#include <charconv>

namespace ws::sim {

namespace {

std::optional<int> digits(std::string_view text) {
    int v = 0;
    // from_chars would accept a minus sign, so "-001-02-03" is stopped here.
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

}  // namespace

std::optional<std::chrono::year_month_day> DateText::parse(std::string_view text) {
    // The length is tested first, which keeps the indexing and the cuts below in range.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto y = digits(text.substr(0, 4));
    const auto m = digits(text.substr(5, 2));
    const auto d = digits(text.substr(8, 2));
    if (!y || !m || !d) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(*y),
                                           std::chrono::month(static_cast<unsigned>(*m)),
                                           std::chrono::day(static_cast<unsigned>(*d))};
    // Refuses month 13 and 2023-02-29 but accepts 2024-02-29.
    if (!date.ok()) {
        return std::nullopt;
    }
    return date;
}

}  // namespace ws::sim
