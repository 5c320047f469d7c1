/*
 * Tests ComputeStatistics, which scans a sample array for the maximum, minimum, mean and standard
 * deviation. It also tests StatisticsReadoutTexts, which turns those four values into five volt
 * readouts. The Texts helper runs both in turn and expects the computation to succeed.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "view/Statistics.h"

namespace krv31q {
namespace {

std::array<std::string, 5> Texts(const std::vector<double>& values)
{
    double maximum = 0, minimum = 0, mean = 0, deviation = 0;
    EXPECT_TRUE(ComputeStatistics(values.data(), static_cast<uint32_t>(values.size()), maximum, minimum, mean,
                                  deviation));
    return StatisticsReadoutTexts(maximum, minimum, mean, deviation);
}

using Readouts = std::array<std::string, 5>;  // DC, AC, Maximum, Minimum, Peak to Peak

TEST(Statistics, ReadoutsOfTheWorkedExamples)
{
    // For 1, 2, 3 and 4 the mean is 2.5 and the squared deviations sum to 5. The square root of 5
    // / 3 is 1.29099, so the deviation divides by count − 1. A single sample gives an AC readout
    // of zero.
    EXPECT_EQ(Texts({1, 2, 3, 4}), (Readouts{"2.50000 V", "1.29099 V", "4.00000 V", "1.00000 V", "3.00000 V"}));
    EXPECT_EQ(Texts({-0.0125}), (Readouts{"-0.01250 V", "0.00000 V", "-0.01250 V", "-0.01250 V", "0.00000 V"}));
    EXPECT_EQ(Texts(std::vector<double>(1000, 3.3)),
              (Readouts{"3.30000 V", "0.00000 V", "3.30000 V", "3.30000 V", "0.00000 V"}));
    // Two passes about the mean: a large offset does not swamp the deviation.
    EXPECT_EQ(Texts({1e9 + 1, 1e9 + 2, 1e9 + 3, 1e9 + 4}),
              (Readouts{"1000000002.50000 V", "1.29099 V", "1000000004.00000 V", "1000000001.00000 V", "3.00000 V"}));
}

TEST(Statistics, StrictComparisonsKeepTheFirstOfEqualExtremes)
{
    // +0 and -0 compare equal: the first one seen stays, so no "-0.00000 V".
    EXPECT_EQ(Texts({0.0, -0.0}), (Readouts{"0.00000 V", "0.00000 V", "0.00000 V", "0.00000 V", "0.00000 V"}));
    // Extremes are replaced only on a strictly greater or smaller value, so with −0 first both the
    // maximum and the minimum keep its sign bit.
    double maximum = 0, minimum = 0, mean = 0, deviation = 0;
    const double values[] = {-0.0, 0.0};
    ASSERT_TRUE(ComputeStatistics(values, 2, maximum, minimum, mean, deviation));
    EXPECT_TRUE(std::signbit(maximum));
    EXPECT_TRUE(std::signbit(minimum));
}

TEST(Statistics, NoSamplesLeavesTheOutputsAlone)
{
    // With a count of zero the call returns false and writes no output, so all four values keep 7.
    double maximum = 7, minimum = 7, mean = 7, deviation = 7;
    EXPECT_FALSE(ComputeStatistics(nullptr, 0, maximum, minimum, mean, deviation));
    EXPECT_EQ(maximum, 7);
    EXPECT_EQ(minimum, 7);
    EXPECT_EQ(mean, 7);
    EXPECT_EQ(deviation, 7);
}

TEST(Statistics, ValuesThatAreNotNumbersOrInfinite)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    double maximum = 0, minimum = 0, mean = 0, deviation = 0;
    const double withNan[] = {1.0, nan, 3.0};
    // NaN fails every comparison and so never becomes an extreme. It still spreads through the
    // sums into the mean and the deviation, which print as "nan V".
    ASSERT_TRUE(ComputeStatistics(withNan, 3, maximum, minimum, mean, deviation));
    EXPECT_EQ(maximum, 3.0);
    EXPECT_EQ(minimum, 1.0);
    EXPECT_TRUE(std::isnan(mean));
    EXPECT_TRUE(std::isnan(deviation));
    EXPECT_EQ(StatisticsReadoutTexts(maximum, minimum, mean, deviation)[0], "nan V");

    const double withInf[] = {1.0, inf};
    // An infinite sample becomes the maximum and makes the mean infinite. Peak to peak, the
    // maximum minus the minimum, then prints as "inf V".
    ASSERT_TRUE(ComputeStatistics(withInf, 2, maximum, minimum, mean, deviation));
    EXPECT_EQ(maximum, inf);
    EXPECT_EQ(minimum, 1.0);
    EXPECT_EQ(mean, inf);
    EXPECT_EQ(StatisticsReadoutTexts(maximum, minimum, mean, deviation)[4], "inf V");
}

}  // namespace
}  // namespace krv31q
