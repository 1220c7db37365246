#pragma once

// The few standard-library pieces the game needs that the WebAssembly toolchain's libc++ lacks
// (coroutine support only under <experimental/coroutine>, no floating-point to_chars/from_chars,
// no bit_cast). Everything here is the standard facility where the library has it, and a
// stand-in with the same results where it does not, so the rest of the code names one spelling
// and carries no conditionals of its own.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ws::port {

#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
#else
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
#endif

template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) To bit_cast(const From& from)
noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
#endif
}

// Integers go straight to the library on every toolchain.
template <class T>
requires std::is_integral_v<T> std::to_chars_result to_chars(char* first, char* last, T value,
                                                             int base = 10) {
    return std::to_chars(first, last, value, base);
}
template <class T>
requires std::is_integral_v<T> std::from_chars_result from_chars(const char* first,
                                                                 const char* last, T& value,
                                                                 int base = 10) {
    return std::from_chars(first, last, value, base);
}

// The stand-ins for floating point, compiled everywhere so that tests can hold them to the
// library's results on a toolchain that has both.
namespace fallback {

template <class T>
T parse(const char* text, char** end) {
    if constexpr (std::is_same_v<T, float>) {
        return std::strtof(text, end);
    } else {
        return std::strtod(text, end);
    }
}

// The shortest form that reads back as the same value, fixed or scientific, whichever has
// fewer characters (fixed on a tie): the library's plain to_chars.
template <class T>
requires std::is_floating_point_v<T> std::to_chars_result to_chars(char* first, char* last,
                                                                   T value) {
    char text[64]{};
    int length = 0;
    if (std::isnan(value)) {
        length = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        length = std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
    } else if (value == 0) {
        length = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-0" : "0");
    } else {
        constexpr int kMaxDigits = std::is_same_v<T, float> ? 9 : 17;
        char sci[40]{};
        int digits = 1;
        for (; digits < kMaxDigits; ++digits) {
            std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
            if (parse<T>(sci, nullptr) == value) {
                break;
            }
        }
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
        // sci is [-]d[.ddd]e(+|-)XX: split into sign, significant digits and exponent.
        const bool negative = sci[0] == '-';
        const char* p = sci + (negative ? 1 : 0);
        char mantissa[20]{};
        int count = 0;
        for (; *p != 'e'; ++p) {
            if (*p != '.') {
                mantissa[count++] = *p;
            }
        }
        const int exponent = std::atoi(p + 1);
        char scientific[40]{};
        int sciLength = 0;
        if (negative) {
            scientific[sciLength++] = '-';
        }
        scientific[sciLength++] = mantissa[0];
        if (count > 1) {
            scientific[sciLength++] = '.';
            std::memcpy(scientific + sciLength, mantissa + 1, static_cast<std::size_t>(count - 1));
            sciLength += count - 1;
        }
        sciLength += std::snprintf(
            scientific + sciLength, sizeof scientific - static_cast<std::size_t>(sciLength),
            "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
        char fixed[64]{};
        int fixedLength = 0;
        if (negative) {
            fixed[fixedLength++] = '-';
        }
        if (exponent >= 0) {
            for (int i = 0; i <= exponent || i < count; ++i) {
                if (i == exponent + 1) {
                    fixed[fixedLength++] = '.';
                }
                fixed[fixedLength++] = i < count ? mantissa[i] : '0';
                if (fixedLength > 60) {
                    break;
                }
            }
        } else {
            fixed[fixedLength++] = '0';
            fixed[fixedLength++] = '.';
            for (int i = 1; i < -exponent && fixedLength < 40; ++i) {
                fixed[fixedLength++] = '0';
            }
            for (int i = 0; i < count && fixedLength < 60; ++i) {
                fixed[fixedLength++] = mantissa[i];
            }
        }
        if (fixedLength <= sciLength && exponent >= count) {
            // A whole number longer than its shortest digits is written out exactly, as the
            // library does, rather than padded with zeros; the length is the same.
            length = std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
        } else if (fixedLength <= sciLength) {
            std::memcpy(text, fixed, static_cast<std::size_t>(fixedLength));
            length = fixedLength;
        } else {
            std::memcpy(text, scientific, static_cast<std::size_t>(sciLength));
            length = sciLength;
        }
    }
    if (length > last - first) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
}

// Reads what the library's from_chars reads: an optional minus, then a decimal number, "inf"
// or "nan"; no leading blank, plus sign or hexadecimal prefix.
template <class T>
requires std::is_floating_point_v<T> std::from_chars_result from_chars(const char* first,
                                                                       const char* last, T& value) {
    const char* start = first;
    if (start != last && *start == '-') {
        ++start;
    }
    if (first == last || start == last || *start == '+' || *start == ' ' || *start == '\t' ||
        *start == '\n' || *start == '\r' || *start == '\f' || *start == '\v') {
        return {first, std::errc::invalid_argument};
    }
    char text[128];
    auto size = static_cast<std::size_t>(last - first);
    if (size >= sizeof text) {
        size = sizeof text - 1;
    }
    std::memcpy(text, first, size);
    text[size] = '\0';
    // A hexadecimal prefix is not part of the number: "0x1" reads as 0 followed by "x1".
    const auto at = static_cast<std::size_t>(start - first);
    if (at + 1 < size && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        text[at + 1] = '\0';
    }
    char* end = nullptr;
    errno = 0;
    const T parsed = parse<T>(text, &end);
    if (end == text) {
        return {first, std::errc::invalid_argument};
    }
    const char* ptr = first + (end - text);
    // Subnormal results also raise ERANGE, yet are read as they are.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) {
        return {ptr, std::errc::result_out_of_range};
    }
    value = parsed;
    return {ptr, std::errc()};
}

}  // namespace fallback

#if defined(__cpp_lib_to_chars)
namespace floating = std;
#else
namespace floating = fallback;
#endif

inline std::to_chars_result to_chars(char* first, char* last, double value) {
    return floating::to_chars(first, last, value);
}
inline std::to_chars_result to_chars(char* first, char* last, float value) {
    return floating::to_chars(first, last, value);
}
inline std::from_chars_result from_chars(const char* first, const char* last, double& value) {
    return floating::from_chars(first, last, value);
}
inline std::from_chars_result from_chars(const char* first, const char* last, float& value) {
    return floating::from_chars(first, last, value);
}

}  // namespace ws::port
