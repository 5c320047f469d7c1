#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "files/CsvLine.h"
#include "files/FixedPointText.h"

// Sanitizer and debug builds run the bulk comparison on fewer values to stay quick.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KRV31Q_SLOW_BUILD 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
#define KRV31Q_SLOW_BUILD 1
#endif

namespace krv31q {
namespace {

#ifdef KRV31Q_SLOW_BUILD
constexpr int BulkDivisor = 8;
#else
constexpr int BulkDivisor = 1;
#endif

std::string Fixed5(double v)
{
    char text[Fixed5TextMax];
    return std::string(text, FormatFixed5(text, v));
}

TEST(FixedPointText, KnownTexts)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0.00000"},
        {-0.0, "-0.00000"},
        {-0.5, "-0.50000"},
        {1.234567, "1.23457"},
        {0.015625, "0.01562"},    // exactly halfway: to even
        {0.046875, "0.04688"},    // exactly halfway: to even, upwards
        {-0.015625, "-0.01562"},
        {10.999995, "11.00000"},  // just above halfway in binary
        {1e-6, "0.00000"},
        {-1e-6, "-0.00000"},      // rounds to zero but keeps its sign
        {4.9e-324, "0.00000"},
        {-11.0, "-11.00000"},
        {17592186044415.998, "17592186044415.99805"},  // just below 2^44
        {17592186044416.0, "17592186044416.00000"},    // 2^44, general formatter from here
        {1e20, "100000000000000000000.00000"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
        {std::bit_cast<double>(0x7FF0000000000001ull), "nan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fixed5(c.value), c.text) << std::bit_cast<uint64_t>(c.value);
    }
    const std::string largest = Fixed5(-std::numeric_limits<double>::max());
    EXPECT_EQ(largest.size(), 1u + 309u + 6u);
    EXPECT_EQ(largest.substr(0, 8), "-1797693");
    EXPECT_EQ(largest.substr(largest.size() - 6), ".00000");
}

// Compares whole CSV lines with printf's over a few million values: every value
// that is exactly halfway, their neighbours, voltages with five and six decimals,
// uniform voltages, powers of two and random bit patterns of every exponent.
TEST(FixedPointText, SameBytesAsPrintf)
{
    std::vector<double> values;
    const int halfwayRange = 700000 / BulkDivisor;
    for (int a = -halfwayRange; a <= halfwayRange; ++a) {
        values.push_back(a / 64.0);  // odd a: exactly halfway between two 5-decimal values
    }
    for (int a = -halfwayRange; a <= halfwayRange; a += 6) {
        const double v = (2 * a + 1) / 64.0;
        values.push_back(std::nextafter(v, 1e300));
        values.push_back(std::nextafter(v, -1e300));
    }
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> volts(-11.0, 11.0);
    std::uniform_int_distribution<int64_t> decimals(-11000000, 11000000);
    for (int i = 0; i < 500000 / BulkDivisor; ++i) {
        values.push_back(volts(random));
        values.push_back(static_cast<double>(decimals(random)) / 1e5);
        values.push_back(static_cast<double>(decimals(random)) / 1e6);
    }
    for (int i = 0; i < 100000 / BulkDivisor; ++i) {
        values.push_back(std::bit_cast<double>(random()));
    }
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e308)}) {
            values.push_back(v);
            values.push_back(-v);
        }
    }

    std::uniform_int_distribution<int64_t> indices(-2147483648LL, 2147483647LL + 2097152LL);
    char mine[CsvLineMax];
    char theirs[CsvLineMax + 1];
    int mismatches = 0;
    for (double v : values) {
        const int64_t index = indices(random);
        const std::size_t n = static_cast<std::size_t>(FormatCsvLine(mine, index, v) - mine);
        const int m = std::snprintf(theirs, sizeof theirs, "%" PRId64 ",%.5f\r\n", index, v);
        if (n != static_cast<std::size_t>(m) || std::memcmp(mine, theirs, n) != 0) {
            if (++mismatches <= 5) {
                ADD_FAILURE() << "bits " << std::hex << std::bit_cast<uint64_t>(v) << ": got "
                              << std::string(mine, n) << " printf " << theirs;
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << values.size() << " values";
}

}  // namespace
}  // namespace krv31q
