#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace ws::sim {

// Dates as scripts and the command line write them: YYYY-MM-DD, a real calendar day.
class DateText {
  public:
    static std::optional<std::chrono::year_month_day> parse(std::string_view text);
};

}  // namespace ws::sim
