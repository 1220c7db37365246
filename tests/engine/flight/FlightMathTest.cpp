/*
 * Checks the flightmath functions against the C library and glm. Random arguments go through each
 * function as floats and through the library routine in double precision, and ulpsApart turns the
 * two results into a distance in float steps, with one step as the limit. A table then covers
 * signed zeros, infinities, domain ends and overflow, where the results must match exactly. Last,
 * angleAxis is held component by component to the quaternion glm builds.
 */
#include "engine/flight/FlightMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace ws {
namespace {

// The game's own functions replace the C library's in the flight so that every build flies a
// recording alike; they must still be as good as a float result can be.
float ulpsApart(float a, double exact) {
    // The reference is the double result rounded to float, so a distance of 1 means that a is a
    // direct neighbour of the best float there is.
    const float rounded = static_cast<float>(exact);
    if (a == rounded) {
        return 0.0f;
    }
    // The step is the float spacing on the side where a lies. Were a equal to rounded, it would be
    // zero and the division 0/0, hence the early return. With rounded at 1.0 and a two floats
    // above it, step is 2^-23 and the result 2.
    const float step = std::nextafter(rounded, a) - rounded;
    return std::fabs((a - rounded) / step);
}

TEST(FlightMathTest, AgreesWithTheLibraryToOneUnitOverGameRanges) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> angle(-20.0f, 20.0f);
    std::uniform_real_distribution<float> wide(-1000.0f, 1000.0f);
    // Serves asin, which is defined only on [-1, 1], and tan, which stays clear of its pole near
    // 1.57 there.
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // Keeps e^x a normal float: e^80 is about 5.5e34 and e^-80 about 1.8e-35, so neither overflow
    // nor subnormal spacing enters the comparison.
    std::uniform_real_distribution<float> exponent(-80.0f, 80.0f);
    for (int i = 0; i < 20000; ++i) {
        const float a = angle(random);
        const float w = wide(random);
        const float u = unit(random);
        const float e = exponent(random);
        const float y = wide(random);
        ASSERT_LE(ulpsApart(flightmath::sin(a), std::sin(double{a})), 1.0f) << a;
        ASSERT_LE(ulpsApart(flightmath::cos(w), std::cos(double{w})), 1.0f) << w;
        ASSERT_LE(ulpsApart(flightmath::tan(u), std::tan(double{u})), 1.0f) << u;
        ASSERT_LE(ulpsApart(flightmath::asin(u), std::asin(double{u})), 1.0f) << u;
        ASSERT_LE(ulpsApart(flightmath::atan(w), std::atan(double{w})), 1.0f) << w;
        ASSERT_LE(ulpsApart(flightmath::atan2(y, w), std::atan2(double{y}, double{w})), 1.0f)
            << y << " " << w;
        ASSERT_LE(ulpsApart(flightmath::exp(e), std::exp(double{e})), 1.0f) << e;
        ASSERT_LE(ulpsApart(flightmath::hypot(y, w), std::hypot(double{y}, double{w})), 1.0f)
            << y << " " << w;
    }
}

TEST(FlightMathTest, EdgeValuesAsTheLibraryGivesThem) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float got;
        float expected;
    };
    const Case cases[] = {
        {"atan2(0, 0)", flightmath::atan2(0.0f, 0.0f), 0.0f},
        {"atan2(0, -0)", flightmath::atan2(0.0f, -0.0f), std::atan2(0.0f, -0.0f)},
        {"atan2(-0, -1)", flightmath::atan2(-0.0f, -1.0f), std::atan2(-0.0f, -1.0f)},
        {"atan2(1, 0)", flightmath::atan2(1.0f, 0.0f), std::atan2(1.0f, 0.0f)},
        {"atan2(-1, 0)", flightmath::atan2(-1.0f, 0.0f), std::atan2(-1.0f, 0.0f)},
        {"atan2(1, -1)", flightmath::atan2(1.0f, -1.0f), std::atan2(1.0f, -1.0f)},
        {"atan2(-1, -1)", flightmath::atan2(-1.0f, -1.0f), std::atan2(-1.0f, -1.0f)},
        {"atan2(1, inf)", flightmath::atan2(1.0f, inf), 0.0f},
        {"atan(inf)", flightmath::atan(inf), std::atan(inf)},
        {"asin(1)", flightmath::asin(1.0f), std::asin(1.0f)},
        {"asin(-1)", flightmath::asin(-1.0f), std::asin(-1.0f)},
        {"exp(0)", flightmath::exp(0.0f), 1.0f},
        {"exp(-200)", flightmath::exp(-200.0f), 0.0f},
        {"exp(100)", flightmath::exp(100.0f), inf},
        {"sin(0)", flightmath::sin(0.0f), 0.0f},
        {"cos(0)", flightmath::cos(0.0f), 1.0f},
        {"hypot(3, 4)", flightmath::hypot(3.0f, 4.0f), 5.0f},
        {"hypot(-inf, 1)", flightmath::hypot(-inf, 1.0f), inf},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.what;
        // 0.0f and -0.0f compare equal, so the check above alone would let a zero of the wrong
        // sign through.
        EXPECT_EQ(std::signbit(c.got), std::signbit(c.expected)) << c.what;
    }
    // NaN is unequal even to itself, so these results cannot go in the table.
    EXPECT_TRUE(std::isnan(flightmath::asin(1.5f)));
    EXPECT_TRUE(std::isnan(flightmath::sin(inf)));
    EXPECT_TRUE(std::isnan(flightmath::atan2(std::nanf(""), 1.0f)));
}

TEST(FlightMathTest, AngleAxisTurnsLikeGlm) {
    const glm::vec3 axes[] = {
        {0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, glm::normalize(glm::vec3(1.0f, 2.0f, -3.0f))};
    for (const glm::vec3& axis : axes) {
        for (float angle : {-3.0f, -0.5f, 0.0f, 0.2f, 1.5707964f, 6.0f}) {
            const glm::quat ours = flightmath::angleAxis(angle, axis);
            const glm::quat theirs = glm::angleAxis(angle, axis);
            for (int i = 0; i < 4; ++i) {
                // A quaternion and its negative describe the same rotation, but this comparison
                // also demands the same sign. At angle 6.0 the w component is cos(3), about -0.99,
                // and must stay negative.
                EXPECT_NEAR(ours[i], theirs[i], 1e-6f) << angle;
            }
        }
    }
}

}  // namespace
}  // namespace ws
