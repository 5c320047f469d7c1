#include "view/CaptureOffsets.h"

#include <limits>

namespace krv31q {

int64_t TriggerOffset(uint32_t index, int32_t preTriggerCount)
{
    return int64_t{index} - int64_t{preTriggerCount};
}

int64_t OffsetToNanoseconds(int64_t offset, int32_t clockFactor)
{
    // The period fits 64 bits for every factor; only the product can overflow,
    // and only for factors far beyond those a capture can have.
    const int64_t period = int64_t{clockFactor} * 50;
    int64_t ns = 0;
    if (__builtin_mul_overflow(period, offset, &ns)) {
        return (period < 0) != (offset < 0) ? std::numeric_limits<int64_t>::min()
                                            : std::numeric_limits<int64_t>::max();
    }
    return ns;
}

double SampleValueAt(const double* samples, uint32_t sampleCount, uint32_t index)
{
    if (sampleCount == 0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return index < sampleCount ? samples[index] : samples[sampleCount - 1];
}

}  // namespace krv31q
