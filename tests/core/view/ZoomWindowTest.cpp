/*
 * Checks the zoom window. BuildZoomTable fills a table of spans, each roughly half the one before.
 * ViewState holds the current level, window start and cursor. The mapping functions convert
 * between sample indices and plot columns for that window. The fixture uses the example plot and a
 * 10,000-sample capture, and At sets the level, start and cursor directly, skipping the zoom
 * steps. The tests cover the column edges, what counts as in view, centring the window on the
 * cursor, the zoom steps, and the reset done when a capture is shown.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "TestGeometry.h"
#include "view/ZoomWindow.h"

namespace krv31q {
namespace {

// Columns 100 ... 836 (737 columns), a capture of 10,000 samples.
class ZoomWindowTest : public ::testing::Test {
protected:
    PlotGeometry g = test::ExampleGeometry();
    ViewState view;
    uint32_t count = 10000;

    void SetUp() override { BuildZoomTable(view, g, count); }

    void At(uint32_t level, uint32_t windowStart, uint32_t cursor = 0)
    {
        view.ZoomLevel = level;
        view.WindowStart = windowStart;
        view.CursorIndex = cursor;
    }
};

TEST_F(ZoomWindowTest, ZoomTableHalvesUntilAWindowIsAtMostAnEighthOfTheColumns)
{
    // Halving uses integer division, so 625 becomes 312. It stops at the first span no larger than
    // 737 / 8 = 92, which makes 78 the span at level 7.
    const uint32_t expected[] = {10000, 5000, 2500, 1250, 625, 312, 156, 78};
    for (uint32_t level = 0; level < 8; ++level) {
        EXPECT_EQ(view.ZoomSpans[level], expected[level]) << level;
    }
    EXPECT_EQ(view.ZoomLevelMax, 7u);
    EXPECT_TRUE(view.ZoomEnabled);
    EXPECT_EQ(view.ZoomLevel, 0u);

    const struct {
        uint32_t samples;
        bool enabled;
        uint32_t levelMax, deepestSpan;
    } cases[] = {
        {0, false, 0, 0}, {1, false, 0, 1}, {92, false, 0, 92}, {93, true, 1, 46},
        {2097152, true, 15, 64}, {std::numeric_limits<uint32_t>::max(), true, 26, 63},
    };
    for (const auto& c : cases) {
        view.ZoomLevel = 3;
        BuildZoomTable(view, g, c.samples);
        EXPECT_EQ(view.ZoomEnabled, c.enabled) << c.samples;
        EXPECT_EQ(view.ZoomLevelMax, c.levelMax) << c.samples;
        EXPECT_EQ(view.ZoomSpans[view.ZoomLevelMax], c.deepestSpan) << c.samples;
        EXPECT_EQ(view.ZoomLevel, 0u) << c.samples;
    }
}

TEST_F(ZoomWindowTest, ANarrowPlotStillEndsTheZoomTableAtOneSample)
{
    // An eighth of 5 columns is less than one sample, so the halving stops at a span of 1, with 2
    // before it.
    const PlotGeometry narrow = test::MakeGeometry(10, 10, 5, 100);
    BuildZoomTable(view, narrow, 10000);
    EXPECT_TRUE(view.ZoomEnabled);
    EXPECT_EQ(view.ZoomSpans[view.ZoomLevelMax], 1u);
    EXPECT_EQ(view.ZoomSpans[view.ZoomLevelMax - 1], 2u);
}

TEST_F(ZoomWindowTest, IndexToXAtTheWindowEdges)
{
    const struct {
        uint32_t level, windowStart, index;
        int32_t x;
    } cases[] = {
        {0, 0, 0, 100}, {0, 0, 10000, 837}, {0, 0, 10001, 838}, {0, 0, 9993, 836}, {0, 0, 9994, 837},
        {0, 0, std::numeric_limits<uint32_t>::max(), 838},
        {7, 500, 499, 98}, {7, 500, 500, 100}, {7, 500, 578, 837}, {7, 500, 579, 838},
    };
    for (const auto& c : cases) {
        At(c.level, c.windowStart);
        EXPECT_EQ(IndexToX(g, view, c.index), c.x) << c.level << "/" << c.windowStart << "/" << c.index;
    }
}

TEST_F(ZoomWindowTest, TriggerLineColumn)
{
    At(0, 0);
    EXPECT_EQ(TriggerX(g, view, 2000), IndexToX(g, view, 2000));
    EXPECT_EQ(TriggerX(g, view, 0), 100);
    // A pre-trigger count from a file outside the window, either way, is not on the plot.
    for (const int32_t pre : {-1, std::numeric_limits<int32_t>::min(), 10001, std::numeric_limits<int32_t>::max()}) {
        const int32_t x = TriggerX(g, view, pre);
        EXPECT_TRUE(x < g.PlotRect.left || x > g.PlotRect.right + 1) << pre;
    }
}

TEST_F(ZoomWindowTest, XToIndexOutsideThePlotGivesTheWindowEnds)
{
    // Level 4 spans 625, so window 3000 ends at 3625. Columns left of the plot give 3000, and
    // columns from 837 onward give 3625.
    At(4, 3000);
    EXPECT_EQ(XToIndex(g, view, 99), 3000u);
    EXPECT_EQ(XToIndex(g, view, std::numeric_limits<int32_t>::min()), 3000u);
    EXPECT_EQ(XToIndex(g, view, 837), 3625u);
    EXPECT_EQ(XToIndex(g, view, std::numeric_limits<int32_t>::max()), 3625u);
    EXPECT_EQ(XToIndex(g, view, 100), 3000u);
}

TEST_F(ZoomWindowTest, XToIndexInvertsIndexToXWhenSamplesAreAtLeastAColumnWide)
{
    // With spans below 737, each index gets its own column, so the round trip is exact. Indices
    // that map past the last column are skipped.
    for (uint32_t level : {5u, 6u, 7u}) {  // 312, 156, 78 samples on 737 columns
        At(level, 1234);
        for (uint32_t i = 1234; i <= 1234 + view.ZoomSpan(); ++i) {
            const int32_t x = IndexToX(g, view, i);
            if (x <= g.PlotRect.right) {
                EXPECT_EQ(XToIndex(g, view, x), i) << level << "/" << i;
            }
        }
    }
}

TEST_F(ZoomWindowTest, IsXInViewDependsOnWhetherTheWindowTouchesTheCaptureEnds)
{
    // Column 100 counts only when the window starts at index 0, and column 837 only when the
    // window ends at the capture's end. Columns 101 ... 836 always count, and 99 and 838 never do.
    const struct {
        uint32_t level, windowStart;
        bool firstColumn, pastLastColumn;
    } cases[] = {
        {0, 0, true, true},          // whole capture
        {1, 0, true, false},         // at the start
        {1, 5000, false, true},      // at the end
        {1, 2000, false, false},     // in the middle
    };
    for (const auto& c : cases) {
        At(c.level, c.windowStart);
        EXPECT_EQ(IsXInView(g, view, count, 100), c.firstColumn) << c.level << "/" << c.windowStart;
        EXPECT_EQ(IsXInView(g, view, count, 837), c.pastLastColumn) << c.level << "/" << c.windowStart;
        EXPECT_TRUE(IsXInView(g, view, count, 101));
        EXPECT_TRUE(IsXInView(g, view, count, 836));
        EXPECT_FALSE(IsXInView(g, view, count, 99));
        EXPECT_FALSE(IsXInView(g, view, count, 838));
    }
    At(0, 0);
    EXPECT_TRUE(IsIndexInView(g, view, count, 10000));
    At(1, 2000);
    // The first samples of the window share the plot's first column with WindowStart.
    EXPECT_FALSE(IsIndexInView(g, view, count, 2000));
    // Level 1 spans 5000, giving 0.1474 columns per sample. 2003 lands at 0.44 + 0.5, truncated to
    // column 100, while 2004 reaches 0.59 + 0.5 = 1.09, which is column 101.
    EXPECT_FALSE(IsIndexInView(g, view, count, 2003));
    EXPECT_TRUE(IsIndexInView(g, view, count, 2004));
}

TEST_F(ZoomWindowTest, CenterWindowOnCursorClampsToTheCapture)
{
    // The window starts half a span before the cursor and is clamped to 0 ... count - span. At
    // level 1, cursor 4000 gives 4000 - 2500 = 1500, and 9990 gives 7490, clamped to 5000. At
    // level 4, cursor 311 would go below zero, so the window starts at 0.
    const struct {
        uint32_t level, cursor, windowStart;
    } cases[] = {
        {1, 100, 0},      {1, 9990, 5000}, {1, 4000, 1500}, {1, 2500, 0},    {1, 7500, 5000},
        {1, 10000, 5000}, {4, 9688, 9375},  // odd span 625: 9688 - 312 + 625 passes the end by one
        {4, 311, 0},      {4, 312, 0},      {4, 5000, 4688},
    };
    for (const auto& c : cases) {
        // Every case starts from window 777, so each expected start must come from the centring.
        At(c.level, 777, c.cursor);
        CenterWindowOnCursor(view, count);
        EXPECT_EQ(view.WindowStart, c.windowStart) << c.level << "/" << c.cursor;
    }
}

TEST_F(ZoomWindowTest, ZoomStepsKeepTheCursorAndStopAtTheEnds)
{
    view.CursorIndex = 4000;
    EXPECT_FALSE(CanZoomOut(view));
    EXPECT_FALSE(ZoomOut(view, count));
    EXPECT_TRUE(CanZoomIn(view));
    // Zooming in recentres on the cursor: 4000 - 5000 / 2 = 1500.
    EXPECT_TRUE(ZoomIn(view, count));
    EXPECT_EQ(view.ZoomLevel, 1u);
    EXPECT_EQ(view.WindowStart, 1500u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(ZoomIn(view, count));
    }
    EXPECT_EQ(view.ZoomLevel, 7u);
    EXPECT_EQ(view.WindowStart, 4000u - 39u);
    EXPECT_FALSE(CanZoomIn(view));
    EXPECT_FALSE(ZoomIn(view, count));
    EXPECT_TRUE(CanZoomOut(view));
    EXPECT_TRUE(ZoomOut(view, count));
    EXPECT_EQ(view.ZoomLevel, 6u);
    // Level 6 spans 156, so the window starts 78 before the cursor and follows the cursor rather
    // than the previous start.
    EXPECT_EQ(view.WindowStart, 4000u - 78u);

    ZoomNormal(view);
    EXPECT_EQ(view.ZoomLevel, 0u);
    EXPECT_EQ(view.WindowStart, 0u);
    EXPECT_EQ(view.CursorIndex, 4000u);

    BuildZoomTable(view, g, 50);  // too short to zoom
    EXPECT_FALSE(CanZoomIn(view));
    EXPECT_FALSE(CanZoomOut(view));
}

TEST_F(ZoomWindowTest, ACaptureShownStartsOnTheTriggerSampleWithinTheCapture)
{
    const struct {
        int32_t preTrigger;
        uint32_t cursor;
    } cases[] = {{2000, 2000}, {0, 0}, {10000, 10000}, {10001, 10000},
                 {std::numeric_limits<int32_t>::max(), 10000}, {-1, 0}, {std::numeric_limits<int32_t>::min(), 0}};
    for (const auto& c : cases) {
        At(3, 4000, 4321);
        // The cursor and the previous cursor both go to the pre-trigger count, clamped to 0 ...
        // count. At level 0, even index 10000 stays in view, because the window ends at the
        // capture's end.
        ShowCaptureInView(view, g, count, c.preTrigger);
        EXPECT_EQ(view.CursorIndex, c.cursor) << c.preTrigger;
        EXPECT_EQ(view.PreviousCursorIndex, c.cursor) << c.preTrigger;
        EXPECT_EQ(view.WindowStart, 0u);
        EXPECT_EQ(view.ZoomLevel, 0u);
        EXPECT_TRUE(IsIndexInView(g, view, count, view.CursorIndex));
    }

    At(3, 4000, 4321);
    view.PreviousCursorIndex = 17;
    // ResetViewForCapture rebuilds the table for 500 samples and zeroes the window start, the
    // cursor and the previous cursor.
    ResetViewForCapture(view, g, 500);
    EXPECT_EQ(view.ZoomSpans[0], 500u);
    EXPECT_EQ(view.WindowStart, 0u);
    EXPECT_EQ(view.CursorIndex, 0u);
    EXPECT_EQ(view.PreviousCursorIndex, 0u);
}

TEST(ZoomWindowEmpty, AnEmptyCaptureDividesByNothing)
{
    const PlotGeometry g = test::ExampleGeometry();
    ViewState view;
    // With 0 samples every span is 0, and the mappings must not divide by it. Index 0 maps to 100,
    // index 1 maps past the end to 838, and any column maps to 0.
    BuildZoomTable(view, g, 0);
    EXPECT_EQ(IndexToX(g, view, 0), 100);
    EXPECT_EQ(IndexToX(g, view, 1), 838);
    EXPECT_EQ(XToIndex(g, view, 400), 0u);
    EXPECT_TRUE(IsXInView(g, view, 0, 100));
    CenterWindowOnCursor(view, 0);
    EXPECT_EQ(view.WindowStart, 0u);
}

}  // namespace
}  // namespace krv31q
