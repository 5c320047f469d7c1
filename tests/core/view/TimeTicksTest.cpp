/*
 * Checks how time-axis ticks are chosen and labelled. TickStep picks a spacing from a window's
 * span. ListTickIndices lists the sample indices that are multiples of that spacing inside the
 * current zoom window and whose columns fall in a given pixel range. MakeTickLabel turns an index
 * into an offset from the trigger and, for the positive clock factors used here, a time in
 * nanoseconds; the negative factors give no time. The tick tests share one zoom table built for
 * 10,000 samples on the example plot.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "TestGeometry.h"
#include "view/TimeTicks.h"
#include "view/ZoomWindow.h"

namespace krv31q {
namespace {

// The table pins the 1-2-5 value chosen on each side of a boundary: 15 gives 2 but 20 gives 5, and
// 35 gives 5 but 40 gives 10. An empty span of 0 still yields 1 rather than a zero step.
TEST(TickStep, AboutAFifthOfTheWindowInOneTwoFiveSteps)
{
    const struct {
        uint32_t span, step;
    } cases[] = {
        {10000, 2000}, {625, 100}, {78, 10}, {4, 1},   {0, 1},      {5, 1},       {10, 2},
        {15, 2},       {20, 5},    {35, 5},  {40, 10}, {49, 10},    {50, 10},     {2097152, 500000},
        {std::numeric_limits<uint32_t>::max(), 1000000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TickStep(c.span), c.step) << c.span;
    }
}

class TimeTicksTest : public ::testing::Test {
protected:
    PlotGeometry g = test::ExampleGeometry();  // columns 100 ... 836
    ViewState view;

    void SetUp() override { BuildZoomTable(view, g, 10000); }
};

// Level 1 spans 5000 and steps by 1000, so window 1500 covers 1500 ... 6500 and lists 2000 ...
// 6000. The index at a window's end maps one column past the plot (10000 goes to 837), so it is
// not listed.
TEST_F(TimeTicksTest, TicksStandOnMultiplesOfTheStepInsideTheWindow)
{
    const struct {
        uint32_t level, windowStart;
        std::vector<uint32_t> ticks;
    } cases[] = {
        {0, 0, {0, 2000, 4000, 6000, 8000}},
        {1, 1500, {2000, 3000, 4000, 5000, 6000}},
        {1, 2000, {3000, 4000, 5000, 6000}},  // no tick at WindowStart unless it is 0
        {1, 0, {0, 1000, 2000, 3000, 4000}},
        {7, 9922, {9930, 9940, 9950, 9960, 9970, 9980, 9990}},
    };
    for (const auto& c : cases) {
        view.ZoomLevel = c.level;
        view.WindowStart = c.windowStart;
        EXPECT_EQ(ListTickIndices(g, view, g.PlotRect.left, g.PlotRect.right), c.ticks)
            << c.level << "/" << c.windowStart;
    }
}

// Both ends of the column range are inclusive, and a range whose left lies past its right lists
// nothing. At level 0, column 100 holds index 0.
TEST_F(TimeTicksTest, OnlyTicksWhoseColumnLiesInTheRangeAreListed)
{
    const int32_t x = IndexToX(g, view, 4000);
    EXPECT_EQ(ListTickIndices(g, view, x - 1, x + 1), (std::vector<uint32_t>{4000}));
    EXPECT_EQ(ListTickIndices(g, view, x + 1, x + 1), (std::vector<uint32_t>{}));
    EXPECT_EQ(ListTickIndices(g, view, 100, 100), (std::vector<uint32_t>{0}));
    EXPECT_EQ(ListTickIndices(g, view, 101, 100), (std::vector<uint32_t>{}));
}

TEST_F(TimeTicksTest, AWindowAtTheTopOfTheIndexRangeEnds)
{
    // Not a state a capture reaches, but the tick loop must still end.
    view.ZoomSpans[0] = 100;
    // The window starts at 4294967245, and a span of 100 would carry it past 2^32. The widest
    // possible column range keeps the pixel filter from cutting the list, so only the end of the
    // 32-bit index range can stop it.
    view.WindowStart = std::numeric_limits<uint32_t>::max() - 50;
    const std::vector<uint32_t> ticks = ListTickIndices(g, view, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max());
    // Step 20; the next multiple, 4294967300, does not exist in 32 bits.
    EXPECT_EQ(ticks, (std::vector<uint32_t>{4294967260u, 4294967280u}));
}

// Nanoseconds are the offset times ClockFactor times 50. With 2000 pre-trigger samples, index 0 is
// offset -2000, which gives -2000 × 2000 = -4,000,000 ns.
TEST(TickLabel, OffsetsFromTheTriggerWithTimeOnlyForAnInternalClock)
{
    CaptureParameters p;
    p.ClockFactor = 40;  // 2,000 ns per sample
    p.PreTriggerCount = 2000;
    const struct {
        uint32_t index;
        const char* text;
        int64_t ns;
    } cases[] = {{0, "-2000", -4000000}, {2000, "0", 0}, {4000, "2000", 4000000}, {8000, "6000", 12000000}};
    for (const auto& c : cases) {
        const TickLabelParts label = MakeTickLabel(p, c.index);
        EXPECT_EQ(label.IndexText, c.text);
        EXPECT_TRUE(label.HasTime);
        EXPECT_EQ(label.Nanoseconds, c.ns);
    }

    // A negative clock factor drops the time but keeps the offset: 2001 - 2000 = 1.
    p.ClockFactor = -1;
    const TickLabelParts external = MakeTickLabel(p, 2001);
    EXPECT_FALSE(external.HasTime);
    EXPECT_EQ(external.Offset, 1);
    EXPECT_EQ(external.IndexText, "1");

    // Counts from a file are taken as they are: the offset needs 64 bits.
    p.ClockFactor = 10;
    // 4294967295 - (-2147483648) = 6442450943, which fits neither 32-bit type, and factor 10 gives
    // 500 ns per sample.
    p.PreTriggerCount = std::numeric_limits<int32_t>::min();
    const TickLabelParts extreme = MakeTickLabel(p, std::numeric_limits<uint32_t>::max());
    EXPECT_EQ(extreme.IndexText, "6442450943");
    EXPECT_EQ(extreme.Nanoseconds, 6442450943LL * 500);
}

}  // namespace
}  // namespace krv31q
