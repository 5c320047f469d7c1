/*
 * Tests the formatting of durations held as int64_t nanoseconds. Int64ToText and
 * FormatScaledNumber render an integer with its decimal point shifted by a unit index.
 * FormatTotalTime derives a capture's length from a clock factor and a sample count and shows it
 * in the largest unit that keeps the number at least one. FormatTimeInCaptureUnit writes a single
 * time in that same unit. Negative factors stand for edge clock modes, which have no total
 * duration.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "settings/TimeText.h"

namespace krv31q {
namespace {

constexpr int64_t Int64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t Int64Max = std::numeric_limits<int64_t>::max();

TEST(Int64ToText, WholeRange)
{
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"}, {-1, "-1"}, {1234567, "1234567"}, {Int64Max, "9223372036854775807"},
        {Int64Min, "-9223372036854775808"},
    };
    for (const auto& [value, expected] : cases) {
        // The text starts as "junk", so a match shows that Int64ToText replaces the buffer rather
        // than appending to it.
        std::string text = "junk";
        EXPECT_TRUE(Int64ToText(value, text));
        EXPECT_EQ(text, expected);
    }
}

TEST(FormatScaledNumber, ShiftsThePointWithoutRounding)
{
    struct Case {
        int64_t value;
        int unit;
        const char* text;
    };
    // Units 0 to 3 shift the point 0, 3, 6 or 9 places: 1500 at unit 1 is 1.5, and 100 at unit 3
    // is 0.0000001. Trailing fractional zeros are dropped, but a whole number keeps its own zeros.
    // The int64_t minimum is rendered without losing a digit.
    const Case cases[] = {
        {20000000, 2, "20"},
        {1500, 1, "1.5"},
        {5, 1, "0.005"},
        {500, 0, "500"},
        {10, 0, "10"},  // zeros of a whole number stay
        {100, 3, "0.0000001"},
        {1230, 1, "1.23"},
        {1000000000, 3, "1"},
        {123456789012, 3, "123.456789012"},
        {-1500, 1, "-1.5"},
        {-5, 2, "-0.000005"},
        {Int64Max, 0, "9223372036854775807"},
        {Int64Min, 3, "-9223372036.854775808"},
        {Int64Min, 0, "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_TRUE(FormatScaledNumber(c.value, c.unit, text));
        EXPECT_EQ(text, c.text) << c.value << " unit " << c.unit;
    }
    // Zero prints as "0" in every unit, with no point and no fractional zeros.
    for (int unit = 0; unit <= 3; ++unit) {
        std::string text;
        EXPECT_TRUE(FormatScaledNumber(0, unit, text));
        EXPECT_EQ(text, "0") << "unit " << unit;
    }
}

TEST(FormatScaledNumber, RefusesUnknownUnits)
{
    for (int unit : {-1, 4, std::numeric_limits<int>::min()}) {
        // On a refused unit the text is cleared, not left as it was.
        std::string text = "junk";
        EXPECT_FALSE(FormatScaledNumber(1500, unit, text)) << unit;
        EXPECT_EQ(text, "") << unit;
    }
}

TEST(FormatTotalTime, ExactDurationInTheLargestFittingUnit)
{
    struct Case {
        int32_t factor;
        uint32_t count;
        const char* text;
    };
    // The duration in nanoseconds is factor × 50 × count. For example, 40 × 50 × 10000 =
    // 20,000,000 ns is shown as 20 mS, and 10 × 50 × 3 = 1500 ns is shown as 1.5 uS.
    const Case cases[] = {
        {40, 10000, "20 mS"},
        {10, 1, "500 nS"},
        {10, 3, "1.5 uS"},
        {20, 1, "1 uS"},                // exactly 1,000 ns
        {1, 19, "950 nS"},
        {1, 19999999, "999.99995 mS"},  // one step below a second
        {1, 20000000, "1 S"},
        {2000000, 2097152, "209715.2 S"},
        {2097152, 2097152, "219902.3255552 S"},
        {0, 10000, "0 nS"},
        // The 32-bit product of factor × 50 would overflow here.
        {42949673, 1, "2.14748365 S"},
        // And the whole product would overflow 64 bits.
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<uint32_t>::max(), "461168601520.61624325 S"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatTotalTime(c.factor, c.count), c.text) << c.factor << " x " << c.count;
    }
}

TEST(FormatTotalTime, EdgeClockModesHaveNoDuration)
{
    // Only negative factors give an empty text; a zero factor still gives "0 nS" in the table
    // above.
    EXPECT_EQ(FormatTotalTime(-1, 10000), "");
    EXPECT_EQ(FormatTotalTime(-2, 10000), "");
    EXPECT_EQ(FormatTotalTime(std::numeric_limits<int32_t>::min(), 1), "");
}

TEST(FormatTimeInCaptureUnit, UsesTheUnitOfTheWholeCapture)
{
    struct Case {
        int64_t ns;
        int32_t factor;
        uint32_t count;
        const char* text;
    };
    // The unit comes from the whole capture's length, not from the time itself, so 2000 ns within
    // a 20 mS capture prints as 0.002 mS.
    const Case cases[] = {
        // 10,000 samples at 500kHz: 20 mS in all.
        {-4000000, 40, 10000, "-4 mS"},
        {2000, 40, 10000, "0.002 mS"},
        {0, 40, 10000, "0 mS"},
        // 1,000 ns in all switches to microseconds; 950 ns stays in nanoseconds.
        {500, 10, 2, "0.5 uS"},
        {500, 1, 19, "500 nS"},
        // Edge clock modes have negative durations: nanoseconds.
        {2000, -1, 10000, "2000 nS"},
        // The count is taken as signed: 2^31 reads as negative.
        {5000, 10, 0x80000000u, "5000 nS"},
        // No overflow for the largest factor and count.
        {1500000000, std::numeric_limits<int32_t>::max(), 0x7FFFFFFFu, "1.5 S"},
        {Int64Min, 40, 10000, "-9223372036854.775808 mS"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatTimeInCaptureUnit(c.ns, c.factor, c.count), c.text)
            << c.ns << " at " << c.factor << " x " << c.count;
    }
}

}  // namespace
}  // namespace krv31q
