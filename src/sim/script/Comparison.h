#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ws::sim {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// How an expectation weighs what was read against what the script wrote. Numbers compare as
// numbers with a small tolerance on equality, since game time and positions are sums of floats;
// space-separated numbers (vectors, colours) compare component by component; true and false as
// booleans; anything else as exact text.
class Comparison {
  public:
    static constexpr double kTolerance = 1e-4;

    static std::optional<CompareOp> parseOp(std::string_view text);
    static std::string_view opText(CompareOp op);
    static bool holds(std::string_view actual, CompareOp op, std::string_view expected);
};

}  // namespace ws::sim
