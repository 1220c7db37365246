/*
 * Evaluates each function in double by shrinking the argument to a small range, summing a
 * polynomial there and undoing the reduction, with the rounding to float left to the end. The
 * sine, cosine and tangent share the quarter-turn reduction, the inverse functions share one
 * arctangent, and the exponential splits off a power of two. Arguments the reductions cannot take
 * are dealt with first. Nothing is stored between calls, and changing the order of operations can
 * change the last bits of a result.
 */
#include "engine/flight/FlightMath.h"

#include <cmath>
#include <limits>

namespace ws::flightmath {

namespace {

constexpr double kPi = 3.141592653589793238462643383279502884;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kTwoOverPi = 2.0 / kPi;
// pi/2 split so that k * kHalfPiHigh is exact for the |k| a game angle reaches.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
// The part of pi/2 that the high half leaves out. It is subtracted second, once the large parts
// have cancelled.
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
// ln 2 is split the same way for the reduction in exp.
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kLog2e = 1.44269504088896338700e+00;

// Taylor series on |r| <= pi/4, Horner form, far past float precision.
double sinReduced(double r) {
    const double r2 = r * r;
    double p = -1.0 / 1307674368000.0;  // -1/15!
    p = p * r2 + 1.0 / 6227020800.0;
    p = p * r2 - 1.0 / 39916800.0;
    p = p * r2 + 1.0 / 362880.0;
    p = p * r2 - 1.0 / 5040.0;
    p = p * r2 + 1.0 / 120.0;
    p = p * r2 - 1.0 / 6.0;
    return r + r * r2 * p;
}

double cosReduced(double r) {
    const double r2 = r * r;
    double p = -1.0 / 87178291200.0;  // -1/14!
    p = p * r2 + 1.0 / 479001600.0;
    p = p * r2 - 1.0 / 3628800.0;
    p = p * r2 + 1.0 / 40320.0;
    p = p * r2 - 1.0 / 720.0;
    p = p * r2 + 1.0 / 24.0;
    p = p * r2 - 0.5;
    return 1.0 + r2 * p;
}

// sin (or cos, with quarter turns added) of x: reduced to |r| <= pi/4 by whole quarter turns.
double sinQuarters(double x, long long extraQuarters) {
    // Nearest whole number of quarter turns. For x = 2, k = floor(1.273 + 0.5) = 1 and r = 0.429,
    // so quarter 1 returns cos(0.429) = 0.909, which is sin 2.
    const double k = std::floor(x * kTwoOverPi + 0.5);
    const double r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
    // The mask also wraps negative counts: k = -1 becomes 3, which selects -cos.
    const long long quarter = (static_cast<long long>(k) + extraQuarters) & 3;
    switch (quarter) {
        case 0:
            return sinReduced(r);
        case 1:
            return cosReduced(r);
        case 2:
            return -sinReduced(r);
        default:
            return -cosReduced(r);
    }
}

// atan on |x| <= 1: halved twice by atan(x) = 2 atan(x / (1 + sqrt(1 + x^2))) to |x| <= 0.2,
// then its series.
double atanUnit(double x) {
    for (int i = 0; i < 2; ++i) {
        x = x / (1.0 + std::sqrt(1.0 + x * x));
    }
    // x (1 - x^2/3 + x^4/5 - ... + x^24/25), from the highest term down.
    const double x2 = x * x;
    double p = 1.0 / 25.0;
    for (int n = 11; n >= 0; --n) {
        p = p * x2 + (n % 2 == 0 ? 1.0 : -1.0) / (2 * n + 1);
    }
    // The factor 4 undoes the two halvings. For x = 1 they give 0.414 and then 0.199, whose
    // arctangent 0.19635 times 4 is pi/4.
    return 4.0 * x * p;
}

double atanWide(double x) {
    if (std::isnan(x)) {
        return x;
    }
    if (x > 1.0) {
        // Uses atan(x) = pi/2 - atan(1/x) to get back into the unit range; an infinite x gives 1/x
        // = 0 and so exactly kHalfPi.
        return kHalfPi - atanUnit(1.0 / x);
    }
    if (x < -1.0) {
        return -kHalfPi - atanUnit(1.0 / x);
    }
    return atanUnit(x);
}

// Below a million k stays under about 637,000, which keeps the split reduction accurate and the
// cast to an integer in range.
bool usable(float x) {
    return std::isfinite(x) && std::fabs(x) < 1.0e6f;
}

}  // namespace

float sin(float x) {
    if (!usable(x)) {
        return std::isfinite(x) ? static_cast<float>(std::sin(static_cast<double>(x)))
                                : std::numeric_limits<float>::quiet_NaN();
    }
    return static_cast<float>(sinQuarters(x, 0));
}

float cos(float x) {
    if (!usable(x)) {
        return std::isfinite(x) ? static_cast<float>(std::cos(static_cast<double>(x)))
                                : std::numeric_limits<float>::quiet_NaN();
    }
    // cos(x) = sin(x + pi/2), hence one extra quarter turn.
    return static_cast<float>(sinQuarters(x, 1));
}

float tan(float x) {
    if (!usable(x)) {
        return std::isfinite(x) ? static_cast<float>(std::tan(static_cast<double>(x)))
                                : std::numeric_limits<float>::quiet_NaN();
    }
    return static_cast<float>(sinQuarters(x, 0) / sinQuarters(x, 1));
}

float atan(float x) {
    return static_cast<float>(atanWide(x));
}

float atan2(float y, float x) {
    const double dy = y;
    const double dx = x;
    if (std::isnan(dy) || std::isnan(dx)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (dx == 0.0) {
        if (dy == 0.0) {
            // Two zeros still have a direction by their signs: a negative zero x gives pi, a
            // positive one 0, each with the sign of y.
            return static_cast<float>(std::signbit(dx) ? std::copysign(kPi, dy)
                                                       : std::copysign(0.0, dy));
        }
        return static_cast<float>(dy > 0.0 ? kHalfPi : -kHalfPi);
    }
    if (std::isinf(dx) || std::isinf(dy)) {
        return static_cast<float>(std::atan2(dy, dx));  // exact limits, alike on every library
    }
    const double a = atanWide(dy / dx);
    if (dx > 0.0) {
        return static_cast<float>(a);
    }
    // The quotient loses which half-plane the point is in, so a half turn is added on the left
    // side: y = 1, x = -1 gives -pi/4 + pi = 3pi/4. signbit rather than a comparison sends y = -0
    // to -pi.
    return static_cast<float>(std::signbit(dy) ? a - kPi : a + kPi);
}

float asin(float x) {
    const double dx = x;
    // Written as a negated test so that NaN is caught as well.
    if (!(std::fabs(dx) <= 1.0)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (std::fabs(dx) == 1.0) {
        return static_cast<float>(std::copysign(kHalfPi, dx));
    }
    // The factored form keeps digits that 1 - x * x would lose near 1.
    return static_cast<float>(atanWide(dx / std::sqrt((1.0 - dx) * (1.0 + dx))));
}

float exp(float x) {
    if (std::isnan(x)) {
        return x;
    }
    // Above 89 the result exceeds the largest float, and below -104 it rounds to zero even as a
    // subnormal.
    if (x > 89.0f) {
        return std::numeric_limits<float>::infinity();
    }
    if (x < -104.0f) {
        return 0.0f;
    }
    const double dx = x;
    // Writes e^x as 2^k * e^r. For x = 1, k = 1 and r = 0.307, so the series gives 1.359 and ldexp
    // doubles it to 2.718.
    const double k = std::floor(dx * kLog2e + 0.5);
    const double r = (dx - k * kLn2High) - k * kLn2Low;
    // Taylor series on |r| <= ln 2 / 2.
    double p = 1.0 / 6227020800.0;  // 1/13!
    // 12! down to 0!, matching the Horner order from the highest term.
    const double factorials[] = {479001600.0, 39916800.0, 3628800.0, 362880.0, 40320.0,
                                 5040.0,      720.0,      120.0,     24.0,     6.0,
                                 2.0,         1.0,        1.0};
    for (const double f : factorials) {
        p = p * r + 1.0 / f;
    }
    return static_cast<float>(std::ldexp(p, static_cast<int>(k)));
}

float hypot(float x, float y) {
    const double dx = x;
    const double dy = y;
    // Tested before any NaN can spread: an infinite side gives infinity whatever the other one is.
    if (std::isinf(dx) || std::isinf(dy)) {
        return std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// The axis must have unit length, or the quaternion will not be a pure rotation.
glm::quat angleAxis(float angle, const glm::vec3& axis) {
    const float half = angle * 0.5f;
    const float s = sin(half);
    return glm::quat(cos(half), axis.x * s, axis.y * s, axis.z * s);
}

}  // namespace ws::flightmath
