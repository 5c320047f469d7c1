/*
 * Checks the clock table that maps a selected entry to a clock factor, the text of the sample
 * frequency a factor gives, and the parsing of a typed user factor. The frequency is 20 MHz
 * divided by the factor, so 10 gives 2 MHz and 40 gives 500 kHz. ClockSelectionFor maps a factor
 * back to its fixed entry, or to the user entry with the frequency as that item's text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "settings/ClockTable.h"
#include "settings/UserClockInput.h"

namespace krv31q {
namespace {

TEST(ClockTable, FactorOfEachIndex)
{
    EXPECT_EQ(ClockFactorOf(0, 33), 10);
    EXPECT_EQ(ClockFactorOf(2, 33), 40);
    EXPECT_EQ(ClockFactorOf(16, 33), 2000000);
    EXPECT_EQ(ClockFactorOf(EdgeOnClockIndex, 33), -1);
    EXPECT_EQ(ClockFactorOf(EdgeOffClockIndex, 33), -2);
    EXPECT_EQ(ClockFactorOf(UserClockIndex, 33), 33);
    // Any index outside the table, including both int extremes, gives factor 40.
    for (int outside : {-1, 20, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        EXPECT_EQ(ClockFactorOf(outside, 33), 40) << outside;
    }
}

// Each fixed rate's text must be what its factor works out to, so a wrong
// factor or a shifted row shows up here.
TEST(ClockTable, FixedRatesMatchTheirTexts)
{
    for (std::size_t i = 0; i < 17; ++i) {
        const std::string text = FixedClockEntries[i].Text;
        const std::size_t unit = text.find_first_not_of("0123456789");
        ASSERT_NE(unit, std::string::npos) << text;
        // Each fixed text is a whole number followed by a unit, so 500kHz must format as
        // 500.0000kHz.
        EXPECT_EQ(FormatClockFrequency(FixedClockEntries[i].Factor), text.substr(0, unit) + ".0000" + text.substr(unit))
            << "index " << i;
    }
}

TEST(ClockFrequency, FourDecimalsInTheLargestUnit)
{
    // The unit is the largest one in which the value is at least 1: 20001 gives 999.95 Hz, and
    // 19999 gives 1.00005 kHz, rounded to 1.0001kHz.
    const std::pair<int32_t, const char*> cases[] = {
        {10, "2.0000MHz"},     {40, "500.0000kHz"}, {20000, "1.0000kHz"},  {20001, "999.9500Hz"},
        {2097152, "9.5367Hz"}, {33, "606.0606kHz"}, {19999, "1.0001kHz"},  {1, "20.0000MHz"},
        {std::numeric_limits<int32_t>::max(), "0.0093Hz"},
    };
    for (const auto& [factor, text] : cases) {
        EXPECT_EQ(FormatClockFrequency(factor), text) << factor;
    }
}

TEST(ClockFrequency, NoFrequencyWithoutAPeriod)
{
    // Zero and the negative edge factors have no sample period, so the text is empty.
    for (int32_t factor : {0, -1, -2, std::numeric_limits<int32_t>::min()}) {
        EXPECT_EQ(FormatClockFrequency(factor), "") << factor;
    }
}

TEST(ClockSelection, FixedFactorsSelectTheirOwnEntry)
{
    for (std::size_t i = 0; i < FixedClockEntries.size(); ++i) {
        const ClockSelection selection = ClockSelectionFor(FixedClockEntries[i].Factor);
        EXPECT_EQ(selection.Index, static_cast<int>(i));
        EXPECT_FALSE(selection.BecomesUserClockFactor) << i;
    }
}

TEST(ClockSelection, OtherFactorsBecomeTheUserClock)
{
    // 20000000 / 2000001 is 9.999995 Hz, which rounds to 10.0000Hz; 2097152 is accepted but is not
    // a fixed entry.
    const std::pair<int32_t, const char*> cases[] = {
        {33, "606.0606kHz"}, {11, "1.8182MHz"}, {2097152, "9.5367Hz"}, {2000001, "10.0000Hz"}, {300000, "66.6667Hz"},
    };
    for (const auto& [factor, text] : cases) {
        const ClockSelection selection = ClockSelectionFor(factor);
        EXPECT_EQ(selection.Index, UserClockIndex) << factor;
        EXPECT_TRUE(selection.BecomesUserClockFactor) << factor;
        EXPECT_EQ(selection.UserItemText, text) << factor;
    }
}

TEST(ClockFactor, AcceptedFactors)
{
    // The accepted factors are the edge values -2 and -1 and the range 10 to 2097152.
    const std::pair<int32_t, bool> cases[] = {
        {-3, false}, {-2, true}, {-1, true}, {0, false}, {9, false}, {10, true},
        {40, true},  {2097152, true}, {2097153, false}, {std::numeric_limits<int32_t>::max(), false},
    };
    for (const auto& [factor, accepted] : cases) {
        EXPECT_EQ(IsAcceptedClockFactor(factor), accepted) << factor;
    }
}

TEST(UserClockInput, ValidFactorsGiveTheirFrequency)
{
    const std::pair<const char*, const char*> cases[] = {
        {"10", "2.0000MHz"}, {"40", "500.0000kHz"}, {"0033", "606.0606kHz"}, {"2097152", "9.5367Hz"},
    };
    for (const auto& [text, frequency] : cases) {
        const std::optional<UserClockChoice> choice = ParseUserClockFactor(text);
        ASSERT_TRUE(choice.has_value()) << text;
        EXPECT_EQ(choice->Factor, std::stoul(text));
        EXPECT_EQ(choice->FrequencyText, frequency);
    }
}

TEST(UserClockInput, InvalidOrOutOfRangeFactorsAreRefused)
{
    // Only plain decimal digits are accepted: a sign, space, decimal point or exponent fails, as
    // does any value outside 10 to 2097152, however large.
    for (const char* text : {"", "9", "0", "2097153", "4294967294", "4294967295", "-40", "40.", " 40", "4e1"}) {
        EXPECT_FALSE(ParseUserClockFactor(text).has_value()) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace krv31q
