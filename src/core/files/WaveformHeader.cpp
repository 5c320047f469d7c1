/*
 * Converts capture parameters to and from the fixed 256-byte header of a waveform file. Encoding
 * writes the current version and each parameter little-endian at its offset, with every other byte
 * zero. Decoding reads the version first so that a version 1 clock factor can be rescaled. It then
 * checks the clock factor, the sample count and the trigger type, and writes into `parameters`
 * only after all three pass. The threshold travels as the raw bit pattern of the double.
 */
#include "files/WaveformHeader.h"

#include <bit>

#include "files/ByteOrder.h"

namespace krv31q {

namespace {

// Offsets of the header fields.
constexpr std::size_t VersionOffset = 0;
constexpr std::size_t ClockFactorOffset = 4;
constexpr std::size_t SampleCountOffset = 8;
constexpr std::size_t TriggerTypeOffset = 12;
// The threshold is the one eight-byte field (bytes 16 to 23); every other field takes four bytes.
constexpr std::size_t ThresholdOffset = 16;
constexpr std::size_t TriggerCountOffset = 24;
constexpr std::size_t PreTriggerCountOffset = 28;
constexpr std::size_t PostTriggerCountOffset = 32;

// The external edge-clock codes have no period, so conversion and validation pass them through
// unchanged.
constexpr int32_t EdgeOnClock = -1;
constexpr int32_t EdgeOffClock = -2;
constexpr int64_t MinimumClockFactor = 10;
constexpr int64_t MaximumClockFactor = SampleCapacity;  // 2,097,152 as well
// Trigger types 0 to 6 are the only ones accepted on decode.
constexpr int32_t LastTriggerType = 6;

int32_t LoadInt32(const WaveformHeaderBytes& b, std::size_t offset)
{
    // The unsigned word is reinterpreted as signed, so the stored edge codes come back as -1 and
    // -2.
    return static_cast<int32_t>(LoadLittleEndian32(b.data() + offset));
}

void StoreInt32(WaveformHeaderBytes& b, std::size_t offset, int32_t v)
{
    StoreLittleEndian32(b.data() + offset, static_cast<uint32_t>(v));
}

// Version 1 counted the clock in 500 ns units; the external clock codes stay as they are.
// Done in 64 bits: a hostile factor times ten must not overflow.
int64_t ClockFactorInCurrentUnits(int32_t version, int32_t stored)
{
    if (version != 1 || stored == EdgeOnClock || stored == EdgeOffClock) {
        return stored;
    }
    // Example: a stored 4 (500 ns units, a 2 µs period) becomes 40 (50 ns units, also 2 µs); a
    // stored 300,000 gives 3,000,000.
    const int64_t converted = static_cast<int64_t>(stored) * 10;
    // An old factor too large for the current range is saturated to the maximum rather than
    // refused.
    return converted > MaximumClockFactor ? MaximumClockFactor : converted;
}

bool IsValidClockFactor(int64_t factor)
{
    return factor == EdgeOnClock || factor == EdgeOffClock ||
           (factor >= MinimumClockFactor && factor <= MaximumClockFactor);
}

}  // namespace

WaveformHeaderBytes EncodeWaveformHeader(const CaptureParameters& parameters)
{
    WaveformHeaderBytes b{};
    StoreInt32(b, VersionOffset, WaveformFormatVersion);
    StoreInt32(b, ClockFactorOffset, parameters.ClockFactor);
    // The sample count is unsigned and is stored without a signed cast.
    StoreLittleEndian32(b.data() + SampleCountOffset, parameters.SampleCount);
    StoreInt32(b, TriggerTypeOffset, parameters.TriggerType);
    StoreLittleEndian64(b.data() + ThresholdOffset, std::bit_cast<uint64_t>(parameters.Threshold));
    StoreInt32(b, TriggerCountOffset, parameters.TriggerCount);
    StoreInt32(b, PreTriggerCountOffset, parameters.PreTriggerCount);
    StoreInt32(b, PostTriggerCountOffset, parameters.PostTriggerCount);
    return b;
}

bool DecodeWaveformHeader(const WaveformHeaderBytes& b, CaptureParameters& parameters)
{
    // The version only chooses the clock unit; any version other than 1 is read as current units.
    const int64_t clockFactor =
        ClockFactorInCurrentUnits(LoadInt32(b, VersionOffset), LoadInt32(b, ClockFactorOffset));
    if (!IsValidClockFactor(clockFactor)) {
        return false;
    }
    const uint32_t sampleCount = LoadLittleEndian32(b.data() + SampleCountOffset);
    // Zero is refused as well as counts above capacity.
    if (sampleCount == 0 || sampleCount > SampleCapacity) {
        return false;
    }
    const int32_t triggerType = LoadInt32(b, TriggerTypeOffset);
    if (triggerType < 0 || triggerType > LastTriggerType) {
        return false;
    }

    // The checks above keep the factor between -2 and the maximum, so narrowing cannot change it.
    parameters.ClockFactor = static_cast<int32_t>(clockFactor);
    parameters.SampleCount = sampleCount;
    parameters.TriggerType = static_cast<uint8_t>(triggerType);
    parameters.Threshold = std::bit_cast<double>(LoadLittleEndian64(b.data() + ThresholdOffset));
    // Threshold and the three trigger counts are taken as stored, without range checks.
    parameters.TriggerCount = LoadInt32(b, TriggerCountOffset);
    parameters.PreTriggerCount = LoadInt32(b, PreTriggerCountOffset);
    parameters.PostTriggerCount = LoadInt32(b, PostTriggerCountOffset);
    return true;
}

}  // namespace krv31q
