#pragma once
#include <cstdint>

namespace krv31q {

// Index - preTriggerCount: the trigger sample is offset 0, earlier samples are
// negative. In 64 bits, so any index and any count from a file fit.
int64_t TriggerOffset(uint32_t index, int32_t preTriggerCount);

// Time of a trigger-relative offset: clockFactor x 50 ns per sample. Only
// meaningful for clockFactor >= 0 (a negative factor is an external clock
// without a time base). A product beyond the 64-bit range saturates.
int64_t OffsetToNanoseconds(int64_t offset, int32_t clockFactor);

// The sample at index, or the last sample when index is at or past
// sampleCount (the cursor may stand at sampleCount). With no samples at all
// there is nothing to read and the result is a quiet NaN.
double SampleValueAt(const double* samples, uint32_t sampleCount, uint32_t index);

}  // namespace krv31q
