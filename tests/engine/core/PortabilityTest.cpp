/*
 * Compares the fallback number printing and reading with std::to_chars and std::from_chars, for
 * double and float. Printed numbers are compared as text; reading is compared by error code, by
 * the number of characters consumed and, for doubles, by bit pattern. Random inputs come from
 * fixed seeds, so a failure shows up again on the next run. One test does without the library and
 * checks that printed text reads back to the same bits.
 */
#include "engine/core/Portability.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace ws {
namespace {

// The WebAssembly build prints and reads every number of dumps, recordings and scripts through
// the stand-ins, so they must give the library's text and values exactly, or the two builds'
// outputs part ways.
template <class T>
std::string libraryText(T v) {
    // to_chars writes no closing zero, so the string is cut at the returned pointer. 64 bytes are
    // ample: the shortest form of a double takes at most 24 characters, as in
    // -2.2250738585072014e-308.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}
template <class T>
std::string fallbackText(T v) {
    char buf[64];
    const auto res = port::fallback::to_chars(buf, buf + sizeof buf, v);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so compiles
    // only in a void function.
    EXPECT_EQ(res.ec, std::errc());
    return std::string(buf, res.ptr);
}

TEST(PortabilityTest, ShortestTextMatchesTheLibraryOnEdgeValues) {
    // The shortest text uses fixed or scientific notation, whichever is shorter: 100 stays 100,
    // but 1e15 becomes 1e+15. The values lie on both sides of that switch and at the ends of the
    // range, such as 5e-324, the smallest subnormal. Negative zero must keep its sign.
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              -1.5,
                              0.1,
                              1e-5,
                              1e-4,
                              123456.0,
                              1e15,
                              1e16,
                              1e17,
                              1e21,
                              1e22,
                              1e23,
                              5e-324,
                              2.2250738585072014e-308,
                              1.7e308,
                              0.3,
                              2.0 / 3,
                              100.0,
                              1234567890123456789.0,
                              9.5367431640625e-07,
                              1e100,
                              -1e-100,
                              4.35,
                              0.016666666666666666,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (double v : doubles) {
        EXPECT_EQ(fallbackText(v), libraryText(v)) << "double " << libraryText(v);
    }
    // Floats need their own run, as the shortest text depends on the type: 0.1f prints as 0.1,
    // while the same value held as a double needs 0.10000000149011612.
    const float floats[] = {0.0f,   -0.0f, 1.0f,  0.1f,   1e-5f,    16777216.0f,     3.4028235e38f,
                            1e-45f, 0.25f, 1e10f, 33.33f, 2.0f / 3, 1.17549435e-38f, -7.5e-3f};
    for (float v : floats) {
        EXPECT_EQ(fallbackText(v), libraryText(v)) << "float " << libraryText(v);
    }
}

TEST(PortabilityTest, ShortestTextMatchesTheLibraryOnRandomBitPatterns) {
    std::mt19937_64 random(15);
    int mismatches = 0;
    // Each mismatch is reported, so the loop gives up once five are counted and a broken printer
    // does not flood the output.
    for (int i = 0; i < 20000 && mismatches < 5; ++i) {
        // Raw bits spread the values over all exponents, subnormals included. Patterns that form a
        // NaN are skipped below.
        const auto d = port::bit_cast<double>(random());
        const auto f = port::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // Flight values sit near everyday magnitudes: test those densely too.
        const double everyday = std::ldexp(static_cast<double>(random() % 1000000) / 1000.0,
                                           static_cast<int>(random() % 40) - 20);
        // everyday is a number below 1000 with three decimals, times a power of two from -20 to
        // 19. The largest is 999.999 times 2 to the 19th, about 5.2e8.
        for (const double v : {d, everyday}) {
            if (!std::isnan(v) && fallbackText(v) != libraryText(v)) {
                ADD_FAILURE() << "double " << libraryText(v) << " printed as " << fallbackText(v);
                ++mismatches;
            }
        }
        if (!std::isnan(f) && fallbackText(f) != libraryText(f)) {
            ADD_FAILURE() << "float " << libraryText(f) << " printed as " << fallbackText(f);
            ++mismatches;
        }
    }
}

TEST(PortabilityTest, ReadingMatchesTheLibrary) {
    struct Case {
        std::string_view text;
    };
    // from_chars takes no leading plus sign and skips no blanks, so "+1" and " 1" fail at the
    // first character. It stops at what it cannot use: "1.5x" consumes three characters, "1e+"
    // one, and "0x10" reads as 0 and stops at the x.
    const Case cases[] = {{"1.5"},   {"-2"},
                          {"+1"},    {" 1"},
                          {""},      {"-"},
                          {"1e400"}, {"1e-400"},
                          {"0x10"},  {"inf"},
                          {"-inf"},  {"1.5x"},
                          {".5"},    {"5."},
                          {"1e"},    {"1e+"},
                          {"abc"},   {"0.1"},
                          {"1e5"},   {"nan"},
                          {"-0"},    {"12345678901234567890123"}};
    for (const Case& c : cases) {
        const char* first = c.text.data();
        const char* last = first + c.text.size();
        // Both sides start from the same 7, so for text such as "abc" the comparison also shows
        // that a failed read leaves the value alone.
        double expected = 7.0;
        double got = 7.0;
        const auto want = std::from_chars(first, last, expected);
        const auto have = port::fallback::from_chars(first, last, got);
        EXPECT_EQ(have.ec, want.ec) << '"' << c.text << '"';
        EXPECT_EQ(have.ptr - first, want.ptr - first) << '"' << c.text << '"';
        // Bits tell -0 from 0, which == does not. A NaN is left out because its sign and payload
        // bits may differ.
        if (!std::isnan(expected)) {
            EXPECT_EQ(port::bit_cast<std::uint64_t>(got), port::bit_cast<std::uint64_t>(expected))
                << '"' << c.text << '"';
        }
        // Read afresh as a float, which has a smaller range and a rounding of its own.
        float expectedFloat = 7.0f;
        float gotFloat = 7.0f;
        const auto wantFloat = std::from_chars(first, last, expectedFloat);
        const auto haveFloat = port::fallback::from_chars(first, last, gotFloat);
        EXPECT_EQ(haveFloat.ec, wantFloat.ec) << "float \"" << c.text << '"';
        EXPECT_EQ(haveFloat.ptr - first, wantFloat.ptr - first) << "float \"" << c.text << '"';
    }
}

TEST(PortabilityTest, ShortestTextReadsBackExactly) {
    std::mt19937_64 random(3);
    for (int i = 0; i < 5000; ++i) {
        const auto v = port::bit_cast<double>(random());
        // Text does not carry a NaN's payload, so its bits could not come back.
        if (!std::isfinite(v)) {
            continue;
        }
        const std::string text = fallbackText(v);
        // A failed read would leave this at 0, which the comparison of bits shows for any other v.
        double back = 0.0;
        port::fallback::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(port::bit_cast<std::uint64_t>(back), port::bit_cast<std::uint64_t>(v)) << text;
    }
}

TEST(PortabilityTest, ShortTargetIsRefused) {
    // 0.125 takes five characters, so the call must report the error and not write past the third.
    char buf[3];
    const auto res = port::fallback::to_chars(buf, buf + sizeof buf, 0.125);
    EXPECT_EQ(res.ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace ws
