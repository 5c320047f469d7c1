/*
 * Converts between elapsed time and sample numbers for one capture's SampleTiming, and builds that
 * timing from the clock source. Both lookups clamp their result at CountCeiling, so a very long
 * elapsed time gives a large count instead of an int64 overflow.
 */
#include "SampleTiming.h"

#include <cmath>

namespace krv31q::sim {

namespace {

// Far beyond any capture, small enough that counts never overflow.
constexpr double CountCeiling = 0x1.0p62;

}  // namespace

int64_t SampleTiming::CountAt(double elapsedNs) const
{
    if (elapsedNs < FirstNs)
        return 0;
    const double whole = std::floor((elapsedNs - FirstNs) / PeriodNs);
    // Sample 0 is taken at FirstNs itself, hence the + 1: with FirstNs 0 and PeriodNs 2000, 4000
    // ns gives whole 2 and so 3 samples (at 0, 2000 and 4000).
    return whole >= CountCeiling ? static_cast<int64_t>(CountCeiling) : static_cast<int64_t>(whole) + 1;
}

int64_t SampleTiming::FirstAtOrAfter(double timeNs) const
{
    if (timeNs <= FirstNs)
        return 0;
    // With FirstNs 0 and PeriodNs 2000, 4001 ns gives ceil(2.0005) = 3, while exactly 4000 ns
    // gives sample 2.
    const double whole = std::ceil((timeNs - FirstNs) / PeriodNs);
    return whole >= CountCeiling ? static_cast<int64_t>(CountCeiling) : static_cast<int64_t>(whole);
}

SampleTiming TimingFor(uint8_t clockSource, int32_t clockFactor, double externalClockHz)
{
    if (clockSource == 0)
        return {0.0, static_cast<double>(clockFactor) * 50.0};
    const double periodNs = 1e9 / externalClockHz;
    // At 100 kHz the period is 10,000 ns, so rising edges (source 1) start at 5,000 ns and falling
    // edges (source 2) at 10,000 ns.
    return {clockSource == 1 ? periodNs / 2.0 : periodNs, periodNs};
}

}  // namespace krv31q::sim
