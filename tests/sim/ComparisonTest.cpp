/*
 * Pins how script expectations compare two pieces of text. parseOp turns an operator's spelling
 * into a value or nothing, and holds applies it to the actual and expected text, reading them as
 * numbers, number lists or plain words.
 */
#include "sim/script/Comparison.h"

#include <gtest/gtest.h>

namespace ws::sim {
namespace {

TEST(SimComparison, WeighsNumbersVectorsBooleansAndText) {
    struct Case {
        const char* actual;
        const char* op;
        const char* expected;
        bool holds;
    };
    // Numbers match within a small tolerance: 0.00003 away from 130 is equal, 0.001 away is not.
    // The ordering operators honour it too, so 10 >= 10.00001 holds and 10 > 10.00001 does not.
    // Lists of different length are unequal, and "1 5 3" < "2 3 4" fails on its second number.
    const Case cases[] = {
        {"129.99997", "==", "130", true},
        {"129.999", "==", "130", false},
        {"1e-05", "==", "0", true},
        {"2", "==", "2.0", true},
        {"10", ">", "9", true},
        {"10", ">", "10.00001", false},
        {"10", ">=", "10.00001", true},
        {"9", "<", "10", true},
        {"10", "<", "10", false},
        {"10", "<=", "10", true},
        {"3", "!=", "3.00001", false},
        {"3", "!=", "4", true},
        {"0 1 0 1", "==", "0 1 0 1", true},
        {"0 1 0 1", "==", "0 1.00001 0 1", true},
        {"0 1 0 1", "==", "1 0 0 1", false},
        {"0 1 0 1", "!=", "1 0 0 1", true},
        {"0 1", "==", "0 1 0", false},
        {"0 1", "!=", "0 1 0", true},
        {"1 2 3", "<", "2 3 4", true},
        {"1 5 3", "<", "2 3 4", false},
        {"true", "==", "true", true},
        {"false", "!=", "true", true},
        {"Mainmenu", "==", "Mainmenu", true},
        {"Mainmenu", "==", "mainmenu", false},
        {"02:09", "==", "02:09", true},
        {"", "==", "", true},
        {"absent", "!=", "0", true},
        {"07", "==", "7", true},
        {"abc", "<", "abd", true},
    };
    for (const Case& c : cases) {
        const auto op = Comparison::parseOp(c.op);
        // Must stop the test here, since the next line dereferences op.
        ASSERT_TRUE(op) << c.op;
        EXPECT_EQ(Comparison::holds(c.actual, *op, c.expected), c.holds)
            << c.actual << " " << c.op << " " << c.expected;
    }
}

TEST(SimComparison, KnowsOnlyTheSixOperators) {
    for (const char* op : {"==", "!=", "<", "<=", ">", ">="}) {
        ASSERT_TRUE(Comparison::parseOp(op));
        // The round trip catches an operator that parses but maps to the wrong one.
        EXPECT_EQ(Comparison::opText(*Comparison::parseOp(op)), op);
    }
    for (const char* op : {"=", "<>", "=>", "eq", ""}) {
        EXPECT_FALSE(Comparison::parseOp(op)) << op;
    }
}

}  // namespace
}  // namespace ws::sim
