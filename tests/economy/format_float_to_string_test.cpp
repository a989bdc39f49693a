/*
 * Pins the text FormatNumber gives for an amount: up to three significant digits, a unit of K, M,
 * B or T from a thousand up, and an exponent followed by X beyond those. Each table row goes
 * through the same static call, and the flag in the second argument puts a dollar sign in front.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "economy/FormatFloatToString.h"

namespace tarnwick {
namespace {

struct FormatCase {
    float amount;
    const char* shown;
};

TEST(FormatFloatToStringTest, AmountsShowThreeDigitsAndAUnit) {
    // Halves round up: 100.5 is exact as a float and shows as 101. Zeros after the point are
    // dropped, so 1004.9, which is 1.0049 thousand, leaves 1K.
    const FormatCase cases[] = {
        {7, "7"},
        {12.5f, "12.5"},
        {0.25f, "0.25"},
        {999, "999"},
        {1000, "1K"},
        {1500, "1.5K"},
        {1234, "1.23K"},
        {45678, "45.7K"},
        {2000000, "2M"},
        {1234567, "1.23M"},
        {12345678901.0f, "12.3B"},
        {5e12f, "5T"},
        {1e15f, "1E+15X"},
        {3e15f, "3E+15X"},
        {1.5e20f, "1.5E+20X"},
        {0, "0"},
        {-5, "0"},
        {0.001234f, "0.00123"},
        {0.0001f, "0.0001"},
        {0.00001234f, "1.23E-05"},
        {0.5f, "0.5"},
        {99.94f, "99.9"},
        {100.5f, "101"},
        {337.5f, "338"},
        {1004.9f, "1K"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatFloatToString::FormatNumber(c.amount, false), c.shown) << c.amount;
    }
}

TEST(FormatFloatToStringTest, AmountsRoundingUpToAThousandCarryIntoTheNextUnit) {
    // 999500 is 999.5 thousand, which rounds to 1000 and must show as 1M, not 1000K; 999499 still
    // rounds down to 999K.
    const FormatCase cases[] = {
        {999.6f, "1K"},   {999999, "1M"},   {999500, "1M"},
        {999499, "999K"}, {999.9e6f, "1B"}, {999.9999e12f, "1E+15X"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatFloatToString::FormatNumber(c.amount, false), c.shown) << c.amount;
    }
}

TEST(FormatFloatToStringTest, CurrencySymbolGoesInFront) {
    EXPECT_EQ(FormatFloatToString::FormatNumber(12, true), "$12");
    EXPECT_EQ(FormatFloatToString::FormatNumber(-5, true), "$0");
    EXPECT_EQ(FormatFloatToString::FormatNumber(1500, true), "$1.5K");
}

TEST(FormatFloatToStringTest, AmountsThatAreNotNumbersAreNamed) {
    EXPECT_EQ(FormatFloatToString::FormatNumber(std::numeric_limits<float>::quiet_NaN(), false),
              "NaN");
    EXPECT_EQ(FormatFloatToString::FormatNumber(std::numeric_limits<float>::infinity(), false),
              "Infinity");
    // Negative infinity follows the rule for negative amounts and shows as 0.
    EXPECT_EQ(FormatFloatToString::FormatNumber(-std::numeric_limits<float>::infinity(), false),
              "0");
}

}  // namespace
}  // namespace tarnwick
