#pragma once
#include <cstdint>

namespace krv31q::sim {

// When each sample of a capture is taken, counted from the start call:
// sample n at FirstNs + n * PeriodNs.
struct SampleTiming {
    double FirstNs;
    double PeriodNs;

    double TimeOf(int64_t sample) const { return FirstNs + static_cast<double>(sample) * PeriodNs; }
    // Samples taken up to and including `elapsedNs`.
    int64_t CountAt(double elapsedNs) const;
    // The first sample taken at or after `timeNs`.
    int64_t FirstAtOrAfter(double timeNs) const;
};

// Clock source 0: the internal clock, period clockFactor * 50 ns, first sample
// at the start. Sources 1 and 2: the rising (1) or falling (2) edges of the
// external clock input, a square wave that is low in the first half of each
// period, so the samples fall at (n + 1/2) / f and (n + 1) / f.
SampleTiming TimingFor(uint8_t clockSource, int32_t clockFactor, double externalClockHz);

}  // namespace krv31q::sim
