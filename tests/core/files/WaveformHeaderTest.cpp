/*
 * Checks the byte layout that EncodeWaveformHeader produces and the checks DecodeWaveformHeader
 * applies when it reads a header back. The expected arrays show little-endian 32-bit fields for
 * version 2, clock factor, sample count and trigger type, then an eight-byte double threshold,
 * then the trigger, pre-trigger and post-trigger counts, with the remaining bytes zero. RawHeader
 * starts from an encoded valid header and patches only the first four fields, so the decode tests
 * can vary version, clock factor, sample count and trigger type one at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "files/WaveformHeader.h"

namespace krv31q {
namespace {

std::vector<uint8_t> First36(const WaveformHeaderBytes& header)
{
    // The encoded fields end at byte 36, and RestIsZero checks the bytes after them separately.
    return {header.begin(), header.begin() + 36};
}

bool RestIsZero(const WaveformHeaderBytes& header)
{
    return std::all_of(header.begin() + 36, header.end(), [](uint8_t b) { return b == 0; });
}

TEST(WaveformHeader, StartUpCaptureBytes)
{
    const CaptureParameters startUp{};  // 40, 10000 samples, no trigger, 0.0 V, 1, 0, 10000
    const WaveformHeaderBytes header = EncodeWaveformHeader(startUp);
    // Bytes 4 to 7 hold 0x28 = 40 and bytes 8 to 11 hold 0x2710 = 10000, both low byte first; the
    // zero threshold fills bytes 16 to 23.
    const std::vector<uint8_t> expected = {
        0x02, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x10, 0x27, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x27, 0x00, 0x00};
    EXPECT_EQ(First36(header), expected);
    EXPECT_TRUE(RestIsZero(header));
}

TEST(WaveformHeader, TriggeredCaptureBytes)
{
    const CaptureParameters triggered{200, 5300, 1, 1.5, 1, 300, 5000};
    const WaveformHeaderBytes header = EncodeWaveformHeader(triggered);
    // 0xC8 = 200, 0x14B4 = 5300, 0x12C = 300 and 0x1388 = 5000; 1.5 as a double is
    // 0x3FF8000000000000, so only its top two bytes, stored last, are nonzero.
    const std::vector<uint8_t> expected = {
        0x02, 0x00, 0x00, 0x00, 0xC8, 0x00, 0x00, 0x00, 0xB4, 0x14, 0x00, 0x00,
        0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F,
        0x01, 0x00, 0x00, 0x00, 0x2C, 0x01, 0x00, 0x00, 0x88, 0x13, 0x00, 0x00};
    EXPECT_EQ(First36(header), expected);
    EXPECT_TRUE(RestIsZero(header));
}

TEST(WaveformHeader, DecodeGivesBackWhatWasEncoded)
{
    // Negative counts and a NaN threshold are carried as they are: only three fields are checked.
    const CaptureParameters cases[] = {
        {-1, 1, 6, -11.0, 65536, 0, 1},
        {-2, SampleCapacity, 0, 0.0, 1, 0, static_cast<int32_t>(SampleCapacity)},
        {2097152, 7, 3, std::numeric_limits<double>::quiet_NaN(), -5,
         std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
    };
    for (const CaptureParameters& original : cases) {
        CaptureParameters decoded{};
        // None of the cases uses this value, so a decoder that skipped the threshold would fail
        // the comparison below.
        decoded.Threshold = 99.0;
        ASSERT_TRUE(DecodeWaveformHeader(EncodeWaveformHeader(original), decoded));
        EXPECT_EQ(decoded.ClockFactor, original.ClockFactor);
        EXPECT_EQ(decoded.SampleCount, original.SampleCount);
        EXPECT_EQ(decoded.TriggerType, original.TriggerType);
        // The threshold is compared bit for bit because a NaN is never equal to itself under ==.
        EXPECT_EQ(std::memcmp(&decoded.Threshold, &original.Threshold, sizeof(double)), 0);
        EXPECT_EQ(decoded.TriggerCount, original.TriggerCount);
        EXPECT_EQ(decoded.PreTriggerCount, original.PreTriggerCount);
        EXPECT_EQ(decoded.PostTriggerCount, original.PostTriggerCount);
    }
}

// A header with the given raw fields; the others are those of a valid capture.
WaveformHeaderBytes RawHeader(int32_t version, int32_t clockFactor, uint32_t sampleCount, int32_t triggerType)
{
    CaptureParameters p{};
    // Any count from 1 to 2097152 passes the decoder's sample count check, so only the patched
    // fields decide the outcome.
    p.SampleCount = 100;
    WaveformHeaderBytes b = EncodeWaveformHeader(p);
    // Writes v low byte first, in the same order as the encoded fields.
    auto put = [&b](std::size_t offset, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            b[offset + i] = static_cast<uint8_t>(v >> (8 * i));
        }
    };
    put(0, static_cast<uint32_t>(version));
    put(4, static_cast<uint32_t>(clockFactor));
    put(8, sampleCount);
    put(12, static_cast<uint32_t>(triggerType));
    return b;
}

TEST(WaveformHeader, ClockFactorOfEachVersion)
{
    struct Case {
        int32_t version;
        int32_t stored;
        int32_t expected;
    };
    // Version 1 stores tenths, so the decoder multiplies by ten and caps the result at 2097152:
    // 209715 gives 2097150, while 209716 would give 2097160 and is capped. INT_MAX is capped
    // without overflowing, and the edge values -1 and -2 pass unscaled.
    const Case cases[] = {
        {1, 4, 40},           {1, 1, 10},         {1, 300000, 2097152},
        {1, 209715, 2097150}, {1, 209716, 2097152}, {1, -1, -1},
        {1, -2, -2},          {1, std::numeric_limits<int32_t>::max(), 2097152},
        {2, 10, 10},          {2, 2097152, 2097152}, {2, -1, -1},
        {2, -2, -2},          {0, 30, 30},         {7, 4000, 4000},  // other versions are read as version 2
    };
    for (const Case& c : cases) {
        CaptureParameters p{};
        ASSERT_TRUE(DecodeWaveformHeader(RawHeader(c.version, c.stored, 100, 0), p))
            << "version " << c.version << " clock factor " << c.stored;
        EXPECT_EQ(p.ClockFactor, c.expected) << "version " << c.version << " clock factor " << c.stored;
    }
}

TEST(WaveformHeader, OutOfRangeFieldsAreRejectedAndLeaveParametersAlone)
{
    struct Case {
        int32_t version;
        int32_t clockFactor;
        uint32_t sampleCount;
        int32_t triggerType;
    };
    // In version 2, clock factors other than -2, -1 and 10 to 2097152 fail; sample counts must lie
    // in 1 to 2097152. Trigger types 7 and -1 fail, and so does 256, because the whole 32-bit
    // field is checked.
    const Case cases[] = {
        {2, 9, 100, 0},       {2, 0, 100, 0},          {2, -3, 100, 0},
        {2, 2097153, 100, 0}, {2, std::numeric_limits<int32_t>::min(), 100, 0},
        {1, 0, 100, 0},       {1, -3, 100, 0},         {1, std::numeric_limits<int32_t>::min(), 100, 0},
        {2, 40, 0, 0},        {2, 40, 2097153, 0},     {2, 40, 0xFFFFFFFFu, 0},
        {2, 40, 100, 7},      {2, 40, 100, -1},        {2, 40, 100, 256},  // low byte 0, still rejected
    };
    // Every field differs from what RawHeader encodes, so any field written before the rejection
    // would show up in the comparison.
    const CaptureParameters before{123, 456, 5, -2.5, 7, 8, 9};
    for (const Case& c : cases) {
        CaptureParameters p = before;
        EXPECT_FALSE(DecodeWaveformHeader(RawHeader(c.version, c.clockFactor, c.sampleCount, c.triggerType), p))
            << "version " << c.version << " clock " << c.clockFactor << " count " << c.sampleCount
            << " trigger " << c.triggerType;
        // A rejected header must leave all seven fields as they were.
        EXPECT_EQ(p, before);
    }
}

}  // namespace
}  // namespace krv31q
