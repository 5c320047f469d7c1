/*
 * Checks the text and pictures the view shows. These are fixed five-decimal numbers, the window
 * title, the cursor readouts, trigger offsets and times, the marker bitmap and the status box
 * styles. FormatFixed5 is compared against snprintf itself, so any value it prints differently
 * fails at once. Offsets and times are checked at the 32- and 64-bit edges, where they must widen
 * or saturate. The title and readout tests build CaptureParameters by hand and expect exact
 * strings.
 */
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "view/CaptureOffsets.h"
#include "view/CursorReadouts.h"
#include "view/StatusBox.h"
#include "view/ViewColours.h"
#include "view/ViewText.h"
#include "view/WindowTitle.h"

namespace krv31q {
namespace {

TEST(ViewText, FixedFiveDecimalsAsPrintfInTheCLocale)
{
    // The values include -0.0 and halfway cases such as 0.000005 and 0.000015 that a binary double
    // cannot hold exactly. They also include DBL_MAX, whose 309 integer digits are why the buffer
    // has 400 bytes.
    const double values[] = {0.0, -0.0, 1.5, -0.0125, 2.5, 1.0 / 3.0, 0.000005, 0.000015, -0.000004,
                             10.999995, 123456789.123456789, 1e20, -1e-300,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                             std::numeric_limits<double>::infinity()};
    for (const double v : values) {
        char expected[400];
        std::snprintf(expected, sizeof expected, "%.5f", v);
        EXPECT_EQ(FormatFixed5(v), expected) << v;
    }
    EXPECT_EQ(FormatVoltsReadout(-0.0125), "-0.01250 V");
    // INT64_MIN has no positive counterpart in int64_t, so it cannot be printed by negating it and
    // formatting the magnitude.
    EXPECT_EQ(FormatInteger(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(FormatInteger(-500), "-500");
}

TEST(WindowTitle, SummarisesTheCapture)
{
    CaptureParameters p;
    p.SampleCount = 10000;
    p.TriggerType = 1;
    p.Threshold = 1.5;
    p.TriggerCount = 1;
    p.PreTriggerCount = 2000;
    p.PostTriggerCount = 8000;
    // An empty path leaves out the " - path" part. The counts show as the total followed by
    // pre/post in parentheses, and the threshold takes five decimals and a V.
    EXPECT_EQ(BuildWindowTitle("KRV31Q Viewer v1.0", "", "1MHz", "Level-H", p),
              "KRV31Q Viewer v1.0 [ Sampling: 1MHz, 10000 (2000/8000)  Trigger: Level-H, 1.50000V, 1 ]");
    EXPECT_EQ(BuildWindowTitle("KRV31Q Viewer v1.0", "/home/u/a.qmw", "1MHz", "Level-H", p),
              "KRV31Q Viewer v1.0 - /home/u/a.qmw [ Sampling: 1MHz, 10000 (2000/8000)  Trigger: Level-H, 1.50000V, 1 ]");

    // -0.000004 rounds to zero but keeps its minus sign, as printf does, and INT32_MIN prints in
    // full.
    p.Threshold = -0.000004;
    p.TriggerCount = 65536;
    p.PreTriggerCount = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(BuildWindowTitle("T", "", "Edge-On", "Slope-Falling", p),
              "T [ Sampling: Edge-On, 10000 (-2147483648/8000)  Trigger: Slope-Falling, -0.00000V, 65536 ]");

    CaptureParameters none;  // untriggered: threshold and counts stay out
    none.Threshold = 3.0;
    // The pre/post pair is left out too, so only the sample count follows the sampling text.
    EXPECT_EQ(BuildWindowTitle("KRV31Q Viewer v1.0", "", "2MHz", "None", none),
              "KRV31Q Viewer v1.0 [ Sampling: 2MHz, 10000  Trigger: None ]");
}

TEST(CursorReadouts, IndexAndVoltageOfTheSampleUnderTheCursor)
{
    const double samples[] = {0.5, -1.25, 3.125};
    CaptureParameters p;
    p.SampleCount = 3;
    p.ClockFactor = 40;
    p.PreTriggerCount = 1;

    // The offset is the index minus PreTriggerCount, so index 0 gives -1. That offset times 40
    // times 50 gives -2000 ns.
    CursorReadoutParts r = MakeCursorReadouts(p, samples, 0);
    EXPECT_EQ(r.IndexText, "-1");
    EXPECT_EQ(r.VoltageText, "0.50000 V");
    EXPECT_TRUE(r.HasTime);
    EXPECT_EQ(r.Nanoseconds, -2000);

    // An index equal to SampleCount reads the last sample's value, while the index text still
    // counts from the trigger: 3 - 1 = 2.
    r = MakeCursorReadouts(p, samples, 3);  // one past the last sample
    EXPECT_EQ(r.IndexText, "2");
    EXPECT_EQ(r.VoltageText, "3.12500 V");

    p.ClockFactor = -2;
    r = MakeCursorReadouts(p, samples, 1);
    EXPECT_FALSE(r.HasTime);
    EXPECT_EQ(r.IndexText, "0");
    EXPECT_EQ(r.VoltageText, "-1.25000 V");
}

TEST(CaptureOffsets, SixtyFourBitOffsetsAndTimes)
{
    // TriggerOffset subtracts the pre-trigger count in 64 bits: UINT32_MAX - (-1) = 4294967296,
    // which no 32-bit type holds.
    EXPECT_EQ(TriggerOffset(1500, 2000), -500);
    EXPECT_EQ(TriggerOffset(0, std::numeric_limits<int32_t>::max()), -2147483647LL);
    EXPECT_EQ(TriggerOffset(std::numeric_limits<uint32_t>::max(), -1), 4294967296LL);

    EXPECT_EQ(OffsetToNanoseconds(1, 40), 2000);
    EXPECT_EQ(OffsetToNanoseconds(-2000, 40), -4000000);
    // Each sample lasts ClockFactor × 50 ns, here 2097152 × 50 = 104857600 ns.
    EXPECT_EQ(OffsetToNanoseconds(2097152, 2097152), 2097152LL * 104857600LL);
    // A clock factor past 32 bits x 50 still gives its true period.
    EXPECT_EQ(OffsetToNanoseconds(1, std::numeric_limits<int32_t>::max()), 2147483647LL * 50);
    // A product beyond the int64_t range saturates to the nearest limit instead of wrapping.
    EXPECT_EQ(OffsetToNanoseconds(std::numeric_limits<int64_t>::max(), 40), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(OffsetToNanoseconds(std::numeric_limits<int64_t>::min(), 40), std::numeric_limits<int64_t>::min());

    const double samples[] = {1.0, 2.0};
    // The index is clamped to the last sample, so both 2 and UINT32_MAX read 2.0, and having no
    // samples gives NaN.
    EXPECT_EQ(SampleValueAt(samples, 2, 0), 1.0);
    EXPECT_EQ(SampleValueAt(samples, 2, 2), 2.0);
    EXPECT_EQ(SampleValueAt(samples, 2, std::numeric_limits<uint32_t>::max()), 2.0);
    EXPECT_TRUE(std::isnan(SampleValueAt(nullptr, 0, 0)));
}

TEST(ViewPictures, MarkerIsAnElevenPixelSquareRedCentreInABlackRing)
{
    ASSERT_EQ(MarkerPattern.size(), static_cast<std::size_t>(MarkerHeight));
    for (std::size_t row = 0; row < MarkerPattern.size(); ++row) {
        ASSERT_EQ(MarkerPattern[row].size(), static_cast<std::size_t>(MarkerWidth)) << row;
        for (std::size_t col = 0; col < MarkerPattern[row].size(); ++col) {
            // Symmetric about both axes.
            EXPECT_EQ(MarkerPattern[row][col], MarkerPattern[row][10 - col]);
            EXPECT_EQ(MarkerPattern[row][col], MarkerPattern[10 - row][col]);
        }
    }
    // The corners are grey, the edge ring and the (1,1) diagonal are black, and the inside is red.
    EXPECT_EQ(MarkerPixelColour(MarkerPattern[0][0]), (Rgb{128, 128, 128}));
    EXPECT_EQ(MarkerPixelColour(MarkerPattern[0][1]), (Rgb{0, 0, 0}));
    EXPECT_EQ(MarkerPixelColour(MarkerPattern[1][1]), (Rgb{0, 0, 0}));
    EXPECT_EQ(MarkerPixelColour(MarkerPattern[1][2]), (Rgb{255, 0, 0}));
    EXPECT_EQ(MarkerPixelColour(MarkerPattern[2][1]), (Rgb{255, 0, 0}));
    EXPECT_EQ(MarkerPixelColour(MarkerPattern[5][0]), (Rgb{0, 0, 0}));
}

TEST(ViewPictures, StatusBoxStates)
{
    const struct {
        int32_t state;
        const char* text;
        bool buttonFace;
        Rgb fill;
    } cases[] = {
        {0, "Stand by", false, {0, 191, 255}}, {1, "Acquisition", false, {255, 69, 0}},
        {2, "Waiting", false, {255, 255, 0}},  {3, "", true, {}}, {-1, "", true, {}}, {4, "", true, {}},
    };
    for (const auto& c : cases) {
        // States outside 0 ... 2, here -1, 3 and 4, get empty text and a button face, and their
        // fill is not checked.
        const StatusBoxStyle s = StatusBoxStyleFor(c.state);
        EXPECT_EQ(s.Text, c.text) << c.state;
        EXPECT_EQ(s.ButtonFace, c.buttonFace) << c.state;
        if (!c.buttonFace) {
            EXPECT_EQ(s.Fill, c.fill) << c.state;
        }
    }
}

}  // namespace
}  // namespace krv31q
