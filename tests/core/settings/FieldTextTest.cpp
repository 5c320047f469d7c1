/*
 * Checks the three text formatters for settings fields against printf in the C locale. Volts get
 * five decimals, counts are plain decimal integers, and fixed values take a chosen number of
 * decimals. Each expectation compares the formatter's text with a literal or with the text the
 * local Printf helper builds.
 */
#include <gtest/gtest.h>

#include <array>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "settings/FieldText.h"

namespace krv31q {
namespace {

// The process runs in the C locale here, so printf is the reference for the
// field formats.
std::string Printf(const char* format, double value)
{
    // 512 bytes holds any "%.5f" of a double. The largest finite value prints as 309 integer
    // digits, and with a sign, a point and five decimals that is still well below the buffer size.
    std::array<char, 512> buffer{};
    std::snprintf(buffer.data(), buffer.size(), format, value);
    return buffer.data();
}

TEST(FieldText, VoltsAsPrintfFiveDecimals)
{
    // The cases cover signed zero, values near the fifth-decimal rounding edge, the most negative
    // double and the smallest subnormal, so both rounding and very long integer parts are compared
    // with printf.
    const double values[] = {
        0.0, -0.0, 1.5, -1.5, 1000.0, 0.000005, 0.000015, 2.000005, -10.999995, 123456.789015,
        1e-300, 1e300, -std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
    };
    for (double value : values) {
        EXPECT_EQ(FormatVoltsText(value), Printf("%.5f", value)) << value;
    }
    EXPECT_EQ(FormatVoltsText(0.0), "0.00000");
}

TEST(FieldText, CountsAsDecimalIntegers)
{
    EXPECT_EQ(FormatCountText(0), "0");
    EXPECT_EQ(FormatCountText(10000), "10000");
    EXPECT_EQ(FormatCountText(-5), "-5");
    // These two cases show the parameter takes 64-bit values, down to the int64_t minimum, whose
    // magnitude has no positive counterpart.
    EXPECT_EQ(FormatCountText(4294967294), "4294967294");
    EXPECT_EQ(FormatCountText(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

TEST(FieldText, FixedDecimalsAsPrintf)
{
    EXPECT_EQ(FormatFixedText(606.06060606, 4), Printf("%.4f", 606.06060606));
    EXPECT_EQ(FormatFixedText(9.99995, 4), Printf("%.4f", 9.99995));
    EXPECT_EQ(FormatFixedText(2.5, 0), "2");  // halfway rounds to even, as printf does
}

}  // namespace
}  // namespace krv31q
